/*
 * Plays the whole game headless from a touch script while a recording is written, then plays the
 * recording back and looks at how many recorded states matched. Both directions go through Run,
 * which builds an App, lets the caller queue its touches, opens the Game scene and resets the
 * singletons afterwards. Record has to come first, since its file is what Replay reads. One test
 * replays the file as it was written, the other edits a touch in it to see the difference
 * reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "core/SavedData.h"
#include "debug/ReplayHooks.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Replay.h"
#include "engine/platform/App.h"
#include "flow/GameContent.h"

namespace {

// If the App has no replay checker, matched and failure keep these defaults and status alone
// carries a result.
struct Played {
    int status = 0;
    int matched = 0;
    std::string failure;
};

// Runs the game headless the way the executable does for --record and --replay, each time from a
// fresh save, and puts the game's singletons back after.
class ReplayPlay : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns void because the fatal ASSERT_EQ needs that. A script that does not parse ends
    // Record alone: the test goes on without a recording.
    void Record(const std::string& script, int frames) {
        eq::LaunchOptions options = Launch();
        options.frames = frames;
        options.recordPath = recording().string();
        eq::TouchScriptParse parse = eq::ParseTouchScript(script);
        ASSERT_EQ(parse.error, "");
        Run(options, [&](eq::App& app) { app.PlayTouchScript(parse.lines); });
    }

    Played Replay(const std::filesystem::path& file) {
        eq::ReplayParse parse = eq::ReadReplay(file);
        EXPECT_EQ(parse.error, "");
        eq::LaunchOptions options = Launch();
        // The seed must be in the options before Run constructs the App from them.
        options.seed = parse.replay.seed;
        const std::string cohort = parse.replay.cohort;
        Played played;
        played.status = Run(
            options,
            [&](eq::App& app) {
                // Run calls this before it instantiates the Game scene, so the recorded cohort is
                // in place when the scene is built.
                ApplyReplayCohort(cohort);
                app.PlayReplay(parse.replay);
            },
            &played);
        return played;
    }

    std::filesystem::path recording() const { return folder_ / "recording.txt"; }
    std::string Text(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    eq::LaunchOptions Launch() {
        eq::LaunchOptions options;
        options.headless = true;
        // Numbering starts at save1 for each test, so a recording and two replays use save1, save2
        // and save3.
        options.dataDir = (folder_ / ("save" + std::to_string(++runs_))).string();
        return options;
    }

    // The inner block destroys the App before the singletons are reset, so the order of the two
    // must stay. The checker belongs to the App, which is why its results are copied out inside
    // the block.
    template <class Play>
    int Run(const eq::LaunchOptions& options, Play play, Played* played = nullptr) {
        eq::Time::Reset();
        int status = -1;
        {
            eq::App app(options);
            EXPECT_TRUE(app.Start());
            app.SetReplayHooks(MakeReplayHooks());
            RegisterGameContent();
            play(app);
            EXPECT_NE(InstantiateScene(app.scene(), "Game"), nullptr);
            status = app.Run();
            if (played && app.replayChecker()) {
                played->matched = app.replayChecker()->matched();
                played->failure = app.replayChecker()->failure();
            }
        }
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        return status;
    }

    // The process id keeps test programs running at once apart. Tests within one process share the
    // path, so TearDown has to empty it between them.
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("eq-replay-play-" + std::to_string(::getpid()));
    int runs_ = 0;
};

// A tap that starts the level, then a hold and a jump after the state of frame 120.
constexpr const char* kScript = "9 down 270 660\n10 up 270 660\n130 down 270 480\n160 up 270 480\n";

TEST_F(ReplayPlay, ARecordingReplaysTwiceWithEveryStateTheSame) {
    Record(kScript, 300);
    const std::string text = Text(recording());
    EXPECT_NE(text.find("#@ seed "), std::string::npos);
    EXPECT_NE(text.find("#@ cohort Main\n"), std::string::npos);
    EXPECT_NE(text.find("#@ version " EQ_VERSION "\n"), std::string::npos);
    EXPECT_NE(text.find("#@ end 300\n"), std::string::npos);

    for (int replay = 0; replay < 2; ++replay) {
        const Played played = Replay(recording());
        EXPECT_EQ(played.status, 0) << played.failure;
        // Integer division gives the number of states checked in the run: one every 60 frames
        // would make 5.
        EXPECT_EQ(played.matched, 300 / eq::kReplayCheckEvery);
    }
}

TEST_F(ReplayPlay, AChangedTouchIsCaughtAtTheFirstStateAfterIt) {
    Record(kScript, 300);
    // The jump a minute of frames later: the states up to 120 still agree, the one of 180 does not.
    std::string text = Text(recording());
    // Both ends of the touch move by 60 frames, so it still lasts 30. The recorded states are left
    // alone and still contain the jump from frame 130, which the replay has not made by frame 180.
    for (auto [from, to] : {std::pair{"130 down", "190 down"}, std::pair{"160 up", "220 up"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string(from).size(), to);
    }
    const std::filesystem::path changed = recording().parent_path() / "changed.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Replay
    // opens the file.
    std::ofstream(changed) << text;

    const Played played = Replay(changed);
    EXPECT_EQ(played.status, 1);
    EXPECT_EQ(played.matched, 2);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text. What follows it is left open.
    EXPECT_EQ(
        played.failure.rfind("the replay differs from the recording after frame 180: recorded level 1", 0),
        0u)
        << played.failure;
}

}  // namespace
