/*
 * Turns the command line into one run of the game or of one of its tools, and the outcome into an
 * exit code. Help, version, the save dump and asset validation return before an App exists. Other
 * runs use a copy of the launch options, which a preview or a replay overrides before the App is
 * built from it. Once the App has started, content is registered, the input source is set and the
 * scene is instantiated, in that order; then preview images are made or the main loop runs.
 * Refused arguments, replays and touch scripts give 2, a failed start or validation 1.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/Autoplay.h"
#include "debug/LevelPreviewImage.h"
#include "debug/ReplayHooks.h"
#include "design/Phrases.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/platform/AssetFolders.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/QuitSignals.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/GameContent.h"
#include "level/LevelDataValidation.h"
#include "level/LiveReload.h"

namespace {

// Prints the saves to standard output. A missing database is an answer rather than a failure and
// exits 0; one that exists but does not open exits 1.
int DumpPrefs(const eq::LaunchOptions& options) {
    const std::filesystem::path file = eq::App::DataFolder(options) / "prefs.sqlite";
    // Looking must not leave an empty database (or a folder) behind.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        std::printf("No saves: there is no %s\n", eq::EscapeControl(file.string()).c_str());
        return 0;
    }
    if (!eq::PlayerPrefs::Open(file)) return 1;
    eq::PlayerPrefs::Dump(std::cout);
    eq::PlayerPrefs::Close();
    return 0;
}

// Checks every design file and template without starting the game, then the rules that span files
// (cohorts naming level designs, skins naming materials): one error per line, then the warnings, then
// their counts; exits 1 on any error.
int ValidateAssets(const eq::LaunchOptions& options) {
    if (!eq::UseAssetFolders(options.assetsDir)) return 1;
    eq::RegisterEngineComponents();
    RegisterGameContent();
    // Fall-backs the game would take (a silent sound, curve keys sorted) are counted apart.
    eq::AssetWarnings::Collect collected;
    std::vector<eq::AssetError> errors = eq::ValidateAllAssets();
    // Errors of the rules that span files join the same list, so they count towards the exit code
    // too.
    for (eq::AssetError& error : ValidateLevelData()) errors.push_back(std::move(error));
    for (eq::AssetError& error : ValidatePhrases()) errors.push_back(std::move(error));
    for (const eq::AssetError& error : errors)
        std::fprintf(stderr, "%s\n", eq::EscapeControl(error.ToString()).c_str());
    const std::vector<eq::AssetError> warnings = collected.Take();
    for (const eq::AssetError& warning : warnings)
        std::fprintf(stderr, "warning: %s\n", eq::EscapeControl(warning.ToString()).c_str());
    // A run that finds nothing prints nothing. Warnings alone are counted but still exit 0: no
    // errors and two warnings print "0 error(s), 2 warning(s)".
    if (!errors.empty() || !warnings.empty())
        std::fprintf(stderr, "%zu error(s), %zu warning(s)\n", errors.size(), warnings.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const eq::CommandLineResult parsed = eq::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "equilibrist: %s\n%s", eq::EscapeControl(parsed.error).c_str(),
                     eq::Usage("equilibrist").c_str());
        return 2;
    }
    const eq::LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(eq::Usage("equilibrist").c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("equilibrist %s\n", EQ_VERSION);
        return 0;
    }
    if (options.dumpPrefs) return DumpPrefs(options);
    if (options.validateAssets) return ValidateAssets(options);

    // From here on, options is what the user asked for and launch is what the App gets.
    eq::LaunchOptions launch = options;
    // A preview builds levels from a save of its own, so the player's progress is never touched.
    std::filesystem::path previewSave;
    if (!options.previewLevel.empty()) {
        if (options.previewOut.empty()) {
            std::fprintf(stderr, "equilibrist: --preview-level needs --out FILE.png\n");
            return 2;
        }
        launch.headless = true;
        launch.screenshotPath.clear();
        // The process id keeps previews running side by side apart: process 4321 saves under
        // eq-preview-4321 in the temporary folder.
        previewSave = std::filesystem::temp_directory_path() / ("eq-preview-" + std::to_string(::getpid()));
        launch.dataDir = previewSave.string();
    }
    std::optional<eq::Replay> replay;
    if (!options.replayPath.empty()) {
        if (!options.inputPath.empty()) {
            std::fprintf(stderr, "equilibrist: --replay plays its own touches; leave out --input\n");
            return 2;
        }
        eq::ReplayParse parse = eq::ReadReplay(options.replayPath);
        if (!parse.error.empty()) {
            std::fprintf(stderr, "equilibrist: %s\n", parse.error.c_str());
            return 2;
        }
        replay = std::move(parse.replay);
        // A replay from another build is still played; the difference is only reported.
        if (!replay->version.empty() && replay->version != EQ_VERSION)
            std::fprintf(stderr, "equilibrist: %s was recorded by build %s, this is %s; it may differ\n",
                         options.replayPath.c_str(), replay->version.c_str(), EQ_VERSION);
        // The recorded seed and window win over those of the command line, which stay in force
        // where the replay has none.
        if (replay->seed) launch.seed = replay->seed;
        if (replay->window) {
            launch.windowWidth = replay->window->x;
            launch.windowHeight = replay->window->y;
        }
    }

    // A script that would play wrong is refused before anything starts.
    eq::TouchScriptParse script;
    // Without --input the script stays empty, and its empty list of lines is what PlayTouchScript
    // gets below.
    if (!options.inputPath.empty()) {
        script = eq::ReadTouchScript(options.inputPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "equilibrist: %s\n", eq::EscapeControl(script.error).c_str());
            return 2;
        }
    }

    eq::InstallQuitSignals();
    eq::App app(launch);
    if (!app.Start()) return 1;
    app.SetReplayHooks(MakeReplayHooks());
    RegisterGameContent();
    if (replay) {
        // The cohort is read before the replay is moved away, and applied before the scene is
        // built, so that whatever reads the cohort during the build sees the replay's.
        ApplyReplayCohort(replay->cohort);
        app.PlayReplay(std::move(*replay));
    } else {
        app.PlayTouchScript(std::move(script.lines));
    }
    if (!InstantiateScene(app.scene(), options.scene)) return 1;
    if (!options.previewLevel.empty()) {
        const int status =
            PreviewLevels(app, options.previewLevel, options.previewCohort, options.previewOut);
        // The error code overload keeps a failed clean-up from throwing, so the status of the
        // preview is still what is returned.
        std::error_code ignored;
        std::filesystem::remove_all(previewSave, ignored);
        return status;
    }
    // With no file watch there is neither a reload callback nor a panel.
    if (eq::FileWatchSystem* watch = app.fileWatch()) {
        watch->onChanged = LiveReload::ReloadAll;
        app.scene().CreateGameObject("LiveReload")->AddComponent<LiveReloadPanel>();
    }
    if (options.autoplay)
        StartAutoplay(app.scene(), app.input(),
                      {.adverts = options.autoplayAdverts, .levels = options.autoplayLevels});
    return app.Run();
}
