/*
 * Reads recordings of a play session and checks a replay against them. ParseReplay takes the
 * touches from ParseTouchScript and the `#@` lines through ReadReplayField. StateHasher folds
 * state values into one number, order included. ReplayChecker counts finished frames and compares
 * the current state with each recorded checkpoint as its frame comes up.
 */
#include "engine/input/Replay.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace eq {
namespace {

// Succeeds only if the number fills the whole text: "12x", " 12" and an empty text fail. The base
// applies to whole numbers only.
template <class T>
bool ReadReplayNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), end, out);
    else
        result = std::from_chars(text.data(), end, out, base);
    return result.ec == std::errc() && result.ptr == end;
}

// The next space-separated word of `rest`, which keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
    // find gives npos when nothing is left; min turns that into the size, so the word comes out
    // empty and the number readers reject it.
    const std::size_t start = std::min(rest.find_first_not_of(" \t\r"), rest.size());
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find_first_of(" \t\r"), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// Reads one `#@` line into the replay, or says what is wrong with it.
std::string ReadReplayField(std::string_view rest, Replay& replay) {
    const std::string_view key = NextWord(rest);
    if (key == "version") {
        replay.version = std::string(Trimmed(rest));
        return {};
    }
    if (key == "cohort") {
        replay.cohort = std::string(Trimmed(rest));
        return {};
    }
    if (key == "seed") {
        std::uint32_t seed = 0;
        if (!ReadReplayNumber(Trimmed(rest), seed)) return "the seed is not a whole number";
        replay.seed = seed;
        return {};
    }
    if (key == "window") {
        const std::string_view size = Trimmed(rest);
        const std::size_t x = size.find('x');
        glm::ivec2 window{0};
        // "1280x720" splits at the x into 1280 and 720; "1280x" fails on its empty second half.
        if (x == std::string_view::npos || !ReadReplayNumber(size.substr(0, x), window.x) ||
            !ReadReplayNumber(size.substr(x + 1), window.y) || window.x <= 0 || window.y <= 0)
            return "the window is not WIDTHxHEIGHT";
        replay.window = window;
        return {};
    }
    if (key == "dt") {
        ReplayFrameTime time;
        // Written as !(seconds > 0) so that NaN, which from_chars accepts, is refused as well.
        if (!ReadReplayNumber(NextWord(rest), time.frame) || time.frame < 0 ||
            !ReadReplayNumber(NextWord(rest), time.seconds) || !(time.seconds > 0) || !Trimmed(rest).empty())
            return "expected dt <frame> <seconds>";
        // Frames must strictly rise, because FrameTime stops at the first entry past its frame.
        if (!replay.frameTimes.empty() && time.frame <= replay.frameTimes.back().frame)
            return "frame times out of order";
        replay.frameTimes.push_back(time);
        return {};
    }
    if (key == "state") {
        ReplayCheckpoint checkpoint;
        // Frame 0 is refused because EndFrame counts up before it compares, so its first frame is
        // 1.
        if (!ReadReplayNumber(NextWord(rest), checkpoint.frame) || checkpoint.frame < 1 ||
            !ReadReplayNumber(NextWord(rest), checkpoint.hash, 16))
            return "expected state <frame> <hash in hex> [account]";
        // ReplayChecker waits for one checkpoint at a time; an equal or lower frame would never
        // come up and would block those after it.
        if (!replay.checkpoints.empty() && checkpoint.frame <= replay.checkpoints.back().frame)
            return "states out of order";
        checkpoint.summary = std::string(Trimmed(rest));
        replay.checkpoints.push_back(std::move(checkpoint));
        return {};
    }
    if (key == "end") {
        int end = 0;
        if (!ReadReplayNumber(Trimmed(rest), end) || end < 0) return "the end is not a whole number";
        replay.end = end;
        return {};
    }
    return "unknown field \"" + std::string(key) + "\"";
}

}  // namespace

void StateHasher::Add(std::string_view bytes) {
    for (const char byte : bytes) {
        // Cast to unsigned, since a negative char would be sign-extended and change the upper bits
        // on platforms where char is signed.
        hash_ ^= static_cast<unsigned char>(byte);
        hash_ *= 1099511628211ull;
    }
    // The length too, so ("ab", "c") and ("a", "bc") differ.
    hash_ ^= bytes.size();
    hash_ *= 1099511628211ull;
}

// Takes the bytes from lowest to highest by shifting, so the hash does not depend on the machine's
// byte order. The width is fixed, so no length is added.
void StateHasher::Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xffu;
        hash_ *= 1099511628211ull;
    }
}

void StateHasher::Add(float value) {
    // -0 and 0 are the same place; every other value counts by its exact bits.
    if (value == 0) value = 0;
    Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

void StateHasher::Add(glm::vec3 value) {
    Add(value.x);
    Add(value.y);
    Add(value.z);
}

// An entry holds until the next one: with 0.016 from frame 0 and 0.033 from frame 10, frame 9
// gives 0.016 and frame 10 gives 0.033. Frames before the first entry get `fallback`.
float Replay::FrameTime(int frame, float fallback) const {
    float seconds = fallback;
    for (const ReplayFrameTime& time : frameTimes) {
        if (time.frame > frame) break;
        seconds = time.seconds;
    }
    return seconds;
}

int Replay::Frames() const {
    if (end) return *end;
    int frames = checkpoints.empty() ? 0 : checkpoints.back().frame;
    // Checkpoints count finished frames while touches name the frame they occur in, hence the + 1:
    // a last touch at 40 and a last checkpoint at 30 give 41 frames.
    if (!touches.empty()) frames = std::max(frames, touches.back().frame + 1);
    return frames;
}

ReplayParse ParseReplay(std::string_view text) {
    ReplayParse parse;
    TouchScriptParse touches = ParseTouchScript(text);
    if (!touches.error.empty()) {
        parse.error = touches.error;
        return parse;
    }
    parse.replay.touches = std::move(touches.lines);
    int lineNumber = 0;
    std::size_t at = 0;
    // With <=, the empty line after a final newline is visited too, which is harmless. A last line
    // without a newline sets `at` to size + 1 and ends the loop.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (!line.starts_with("#@")) continue;
        if (std::string error = ReadReplayField(line.substr(2), parse.replay); !error.empty()) {
            parse.error = "line " + std::to_string(lineNumber) + ": " + error;
            // Drops what was read so far, so an error never comes with half a replay.
            parse.replay = {};
            return parse;
        }
    }
    return parse;
}

ReplayParse ReadReplay(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    ReplayParse parse = ParseReplay(text.str());
    if (!parse.error.empty())
        parse.error = path.string() + ":" + parse.error.substr(parse.error.find(' ') + 1);
    return parse;
}

std::string FormatStateLine(const ReplayCheckpoint& checkpoint) {
    // Sixteen hex digits and the terminating null. Zeros pad the hash, so 255 is written
    // 00000000000000ff, which ReadReplayField reads back in base 16.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(checkpoint.hash));
    std::string line = "#@ state " + std::to_string(checkpoint.frame) + " " + hash;
    if (!checkpoint.summary.empty()) line += " " + checkpoint.summary;
    return line;
}

void ReplayChecker::EndFrame() {
    ++frame_;
    // After a failure nothing more is compared, so failure_ keeps telling of the first difference.
    if (failed() || next_ >= checkpoints_.size() || checkpoints_[next_].frame != frame_) return;
    const ReplayCheckpoint& recorded = checkpoints_[next_++];
    const ReplayState now = state_ ? state_() : ReplayState{};
    if (now.hash == recorded.hash) {
        ++matched_;
        return;
    }
    failure_ = "the replay differs from the recording after frame " + std::to_string(frame_) + ": recorded " +
               (recorded.summary.empty() ? "(no account)" : recorded.summary) + ", replayed " + now.summary;
}

}  // namespace eq
