/*
 * Parses the command line into LaunchOptions or a single error message, and holds the help text.
 * ParseCommandLine looks each argument up in two tables, one for plain flags and one for flags
 * that take the next argument as their value. It goes left to right, stops at the first error, and
 * checks the options against each other only once all are read. The help text is written by hand,
 * so a new flag needs an entry both there and in a table.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace eq {
namespace {

// Accepts the text only if all of it is one number that fits T. Leading spaces and a plus sign are
// refused, and the locale has no influence.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // For "12x" the parse stops at the x, so the end check fails although 12 was already written
    // to out. A number too large for T is caught by the error code instead.
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960. "540x" fails on the empty second half, and
// "540x960x2" fails because "960x2" is not a number.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

}  // namespace

// On an error the options hold whatever was read before it, so the caller has to look at the error
// first.
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLineResult result;
    LaunchOptions& o = result.options;
    using Flag = std::function<bool()>;
    using ValueFlag = std::function<bool(std::string_view)>;
    // The handlers in both tables capture locals by reference, so the tables must not outlive this
    // call.
    const std::map<std::string_view, Flag> flags = {
        {"--headless", [&] { return o.headless = true; }},
        {"--fullscreen", [&] { return o.fullscreen = true; }},
        {"--draw-every-frame", [&] { return o.drawEveryFrame = true; }},
        {"--autoplay", [&] { return o.autoplay = true; }},
        {"--autoplay-adverts", [&] { return o.autoplayAdverts = true; }},
        {"--validate-assets", [&] { return o.validateAssets = true; }},
        {"--dump-prefs", [&] { return o.dumpPrefs = true; }},
        {"--live-reload",
         [&] {
             // This option is an optional, so that not given differs from off. An optional does
             // not convert to bool implicitly, hence the separate return.
             o.liveReload = true;
             return true;
         }},
        {"--help", [&] { return o.help = true; }},
        {"-h", [&] { return o.help = true; }},
        {"--version", [&] { return o.version = true; }},
    };
    const std::map<std::string_view, ValueFlag> valueFlags = {
        {"--frames",
         [&](std::string_view v) {
             int n = 0;
             // The option is assigned only after the checks pass, and the comma makes the result
             // true whatever was assigned. Zero is allowed: the run then ends before its first
             // frame.
             return ParseNumber(v, n) && n >= 0 && (o.frames = n, true);
         }},
        {"--dt",
         [&](std::string_view v) {
             float dt = 0;
             // The range check also turns away "nan" and "inf", which the number parser accepts.
             return ParseNumber(v, dt) && dt > 0 && dt <= 1 && (o.frameTime = dt, true);
         }},
        {"--seed",
         [&](std::string_view v) {
             std::uint32_t s = 0;
             // Being unsigned, the seed refuses "-1", and 4294967296 is one too large.
             return ParseNumber(v, s) && (o.seed = s, true);
         }},
        {"--data-dir",
         [&](std::string_view v) {
             o.dataDir = std::string(v);
             // An empty value is refused because an empty string later reads as the flag not being
             // given, as in App::DataFolder.
             return !v.empty();
         }},
        {"--assets",
         [&](std::string_view v) {
             o.assetsDir = std::string(v);
             return !v.empty();
         }},
        {"--window", [&](std::string_view v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
        {"--screenshot",
         [&](std::string_view v) {
             o.screenshotPath = std::string(v);
             return !v.empty();
         }},
        {"--at-frame",
         [&](std::string_view v) { return ParseNumber(v, o.screenshotFrame) && o.screenshotFrame >= 1; }},
        {"--scene",
         [&](std::string_view v) {
             o.scene = std::string(v);
             return !v.empty();
         }},
        {"--input",
         [&](std::string_view v) {
             o.inputPath = std::string(v);
             return !v.empty();
         }},
        {"--record",
         [&](std::string_view v) {
             o.recordPath = std::string(v);
             return !v.empty();
         }},
        {"--replay",
         [&](std::string_view v) {
             o.replayPath = std::string(v);
             return !v.empty();
         }},
        {"--preview-level",
         [&](std::string_view v) {
             // The number is parsed only to check it; the text itself is kept, since "all" is
             // valid too.
             int n = 0;
             o.previewLevel = std::string(v);
             return v == "all" || (ParseNumber(v, n) && n >= 1);
         }},
        {"--cohort",
         [&](std::string_view v) {
             o.previewCohort = std::string(v);
             return !v.empty();
         }},
        {"--out",
         [&](std::string_view v) {
             o.previewOut = std::string(v);
             return !v.empty();
         }},
        {"--autoplay-levels",
         [&](std::string_view v) { return ParseNumber(v, o.autoplayLevels) && o.autoplayLevels >= 1; }},
        {"--device-rank",
         [&](std::string_view v) {
             int r = 0;
             // Parsed into a local first, so a rank outside 0 to 3 never reaches the options.
             return ParseNumber(v, r) && r >= 0 && r <= 3 && (o.deviceRank = r, true);
         }},
    };

    // The screenshot frame has a default of 1, so its value cannot tell whether the flag was
    // given. Without this, --frames 0 alone would be refused over a screenshot nobody asked for.
    bool atFrameGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The whole argument must match, so "--frames=10" is an unknown option; the value has to
        // be an argument of its own.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            flag->second();
            continue;
        }
        auto valueFlag = valueFlags.find(argument);
        if (valueFlag == valueFlags.end()) {
            result.error = "unknown option " + std::string(argument);
            return result;
        }
        // A value flag in last place has nothing after it to read.
        if (i + 1 >= arguments.size()) {
            result.error = std::string(argument) + " needs a value";
            return result;
        }
        // Advancing i here consumes the value, so the loop goes on with the argument after it. A
        // single dash is not refused below unless it spells a known flag: "-5" reaches the
        // handler, which judges it, while "-h" is caught.
        const std::string_view value = arguments[++i];
        // A value left out must not swallow the next flag (--data-dir --headless would make a folder of it).
        if (value.starts_with("--") || flags.contains(value) || valueFlags.contains(value)) {
            result.error = std::string(argument) + " needs a value, got the flag " + std::string(value);
            return result;
        }
        atFrameGiven = atFrameGiven || argument == "--at-frame";
        // A repeated flag overwrites the earlier value: --frames 5 --frames 9 leaves 9.
        if (!valueFlag->second(value)) {
            result.error = "bad value for " + std::string(argument) + ": " + std::string(value);
            return result;
        }
    }
    // Frames are counted from 1, so the last frame of --frames N is N.
    if (o.frames && (atFrameGiven || !o.screenshotPath.empty()) && o.screenshotFrame > *o.frames) {
        // This waits until after the loop because the flags may come in either order. With
        // --frames 10, frame 10 passes and frame 11 ends here; --screenshot with --frames 0 does
        // too, through the default frame.
        result.error = "--at-frame " + std::to_string(o.screenshotFrame) + " is past --frames " +
                       std::to_string(*o.frames) + ": the screenshot would never be taken";
        return result;
    }
    return result;
}

// The defaults quoted in this text are plain words, not read from LaunchOptions, so a changed
// default has to be changed here as well.
std::string Usage(std::string_view program) {
    // The raw string keeps its line breaks and spaces exactly as typed, so the columns here are
    // the columns printed.
    return "Usage: " + std::string(program) + R"( [options]
Equilibrist: a one-finger balancing arcade game.

  --headless            run without a window (offscreen drawing, fixed frame time); without --frames
                        or --screenshot it runs until it is stopped (SIGTERM or SIGINT)
  --frames N            run N frames, then quit
  --dt SECONDS          frame time of headless runs (default 0.016667)
  --seed N              seed the random stream for a repeatable run
  --data-dir DIR        keep saves in DIR instead of the user's data folder
  --assets DIR          read the assets from DIR/Resources instead of the installed ones
  --window WxH          window size in pixels (default 540x960)
  --fullscreen          start fullscreen (F11 toggles)
  --screenshot FILE     write a PNG of the screen at the frame given by --at-frame, then quit
  --at-frame N          the frame of the screenshot (default 1); headless, only the few frames
                        before it are drawn
  --draw-every-frame    with --headless --screenshot: draw every frame, as a window does (to measure)
  --scene NAME          start the scene NAME from Scenes/ (default Game)
  --device-rank 0..3    device class for quality settings (default 3, high end)
  --input FILE          play the touches in FILE, one a line: <frame> <down|move|up|cancel> <x> <y>
                        [finger], x and y in window pixels from the top left, frames from 0
  --record FILE         write the touches of the run to FILE in the format --input reads, with the
                        seed, cohort, build, frame times and a game state hash every 60 frames
  --replay FILE         play a recording back from its seed and cohort, checking the state hashes;
                        stops with status 1 at the first frame that differs
  --live-reload         reload design files and layer templates saved while the game runs (on in
                        checked builds without the flag)
  --preview-level N|all draw level N (or a sheet of levels 1 to 50) from above to --out FILE.png
  --cohort NAME         with --preview-level: the cohort whose levels are drawn (default: the main one)
  --out FILE            with --preview-level: the PNG to write
  --autoplay            a bot plays level after level through the touches, one line a level on
                        stdout: level N won|lost|stuck|nan score S coins C frames F
  --autoplay-levels N   with --autoplay: quit after N levels have ended
  --autoplay-adverts    with --autoplay: take the win page's rewarded multiplier
  --validate-assets     load every design asset and template, print every error, exit 1 if any
  --dump-prefs          print every saved key with its type and value, then exit ("No saves"
                        when there are none)
  --help, --version
)";
}

}  // namespace eq
