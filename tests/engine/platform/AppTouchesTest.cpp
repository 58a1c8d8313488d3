/*
 * Plays written touch scripts through a headless App and compares what a component in its scene
 * sees with what the script asked for. Run puts a TouchLog in the scene, hands the parsed script
 * to the app and returns the collected lines once the app has finished. Comparing whole lines
 * covers frame, phase, position and finger at once. The tests check the coordinates, a recording
 * played back, and a recording that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/Screen.h"

namespace eq {
namespace {

// Every touch of the frame as "<frame> <phase> <x> <y> <finger>", in screen pixels.
struct TouchLog : Component {
    // Borrowed from Run, which sets it before the first frame, since Update appends through it
    // without a check.
    std::vector<std::string>* lines = nullptr;
    void Update() override {
        for (const Touch& touch : Input::touches())
            lines->push_back(std::to_string(Time::frameCount()) + " " +
                             std::to_string(static_cast<int>(touch.phase)) + " " +
                             std::to_string(touch.position.x) + " " + std::to_string(touch.position.y) + " " +
                             std::to_string(touch.fingerId));
    }
};

class AppTouches : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A headless run of `frames` frames without drawing that plays `script`; the touches it saw.
    std::vector<std::string> Run(const std::string& script, int frames, LaunchOptions options = {}) {
        // Time is shared by the whole process and each line holds its frame count, so two runs can
        // be compared only if both start from a reset clock.
        Time::Reset();
        options.headless = true;
        options.frames = frames;
        options.dataDir = folder.string();
        App app(options);
        EXPECT_TRUE(app.Start());
        std::vector<std::string> touches;
        app.scene().CreateGameObject("log")->AddComponent<TouchLog>()->lines = &touches;
        const TouchScriptParse parse = ParseTouchScript(script);
        EXPECT_EQ(parse.error, "");
        app.PlayTouchScript(parse.lines);
        EXPECT_EQ(app.Run(), 0);
        return touches;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("eq-app-touches-" + std::to_string(::getpid()));
};

TEST_F(AppTouches, HeadlessRunsWithoutDrawingTouchOnTheWindowSize) {
    LaunchOptions options;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    const std::vector<std::string> touches = Run("0 down 10 20\n1 up 10 20\n", 2, options);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    ASSERT_EQ(touches.size(), 2u);
    // Script frame 0 is logged as frame 1. The script counts y down from the top and the touch
    // counts it up from the bottom, so 20 becomes 1280 - 20 = 1260. With no finger in the script
    // line, the finger is 0.
    EXPECT_EQ(touches[0], "1 0 10.000000 1260.000000 0");
}

TEST_F(AppTouches, ARecordedRunPlaysBackAsTheSameTouches) {
    // Two fingers, moves, several events in a frame, and a finger that goes down and up in one.
    const std::string script =
        "0 down 10 20\n0 down 50 60 1\n2 move 11 21\n2 move 12.5 22\n3 up 12.5 22\n"
        "3 up 50 60 1\n5 down 70 80\n5 up 70 80\n";
    LaunchOptions recording;
    recording.recordPath = (folder / "touches.txt").string();
    const std::vector<std::string> played = Run(script, 8, recording);

    // The App lives inside Run and is gone when Run returns, so the recording is complete by the
    // time it is read.
    const TouchScriptParse recorded = ReadTouchScript(recording.recordPath);
    ASSERT_EQ(recorded.error, "");
    // Parsed lines are compared rather than text, so a finger 0 that is left out and one that is
    // written count as the same.
    EXPECT_EQ(recorded.lines, ParseTouchScript(script).lines);
    std::string text;
    for (const TouchScriptLine& line : recorded.lines) text += FormatTouchScriptLine(line) + "\n";
    EXPECT_EQ(Run(text, 8), played);
    // Fingers 0 and 1 give a line each over script frames 0 to 3, which makes 8, and the tap in
    // frame 5 adds a line for its down and another for its up.
    EXPECT_EQ(played.size(), 10u);
}

TEST_F(AppTouches, AFileThatCannotBeRecordedToStopsTheStart) {
    LaunchOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.recordPath = (folder / "no-such-folder" / "touches.txt").string();
    App app(options);
    EXPECT_FALSE(app.Start());
}

}  // namespace
}  // namespace eq
