#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eq {

// Everything the executable can be told on its command line.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;       // run this many frames, then quit
    float frameTime = 1.0f / 60.0f;  // fixed frame time of headless runs
    std::optional<std::uint32_t> seed;
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // a folder holding Resources/ to read instead of the installed or built assets
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotPath;
    int screenshotFrame = 1;
    bool drawEveryFrame = false;  // a headless screenshot run draws every frame, not only the last few
    std::string scene = "Game";
    std::optional<int> deviceRank;
    std::string inputPath;           // a touch script to play
    std::string recordPath;          // where to write the touches of the run as a touch script
    std::string replayPath;          // a recording to play back, checking the game's state as it goes
    std::optional<bool> liveReload;  // watch the design files; unset: on in checked builds only

    std::string previewLevel;  // a level number, or "all": draw it from above instead of playing
    std::string previewCohort;
    std::string previewOut;

    bool autoplay = false;         // a bot plays, level after level
    bool autoplayAdverts = false;  // the bot takes the rewarded videos offered
    int autoplayLevels = 0;        // the bot quits after this many levels; 0 plays on

    bool validateAssets = false;
    bool dumpPrefs = false;
    bool help = false;
    bool version = false;
};

struct CommandLineResult {
    LaunchOptions options;
    std::string error;  // empty when the line parsed
};

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments);
std::string Usage(std::string_view program);

}  // namespace eq
