/*
 * Follows touch scripts from text to the touches a game sees, and back to text. ParseTouchScript
 * turns text into TouchScriptLine values, TouchScriptPlayer feeds these to an InputSystem as
 * frames pass, and TouchRecorder writes the events queued there as a script again. Scripts use
 * window positions and the input system screen positions, so player and recorder both take a
 * callback that gives a WindowMapping. Both are added to the loop ahead of the input system they
 * work with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "support/CallLog.h"

namespace eq {
namespace {

using Type = InputEvent::Type;

// The text mixes what a hand-written file may hold: spaces and tabs, a comment after the fields, a
// Windows line end and a last line without a newline. A missing finger number means 0, and several
// lines may share a frame.
TEST(TouchScript, ReadsLinesAndSkipsBlankLinesAndComments) {
    const TouchScriptParse parse = ParseTouchScript(
        "# start the level\n"
        "\n"
        "0 down 270 480\n"
        "  3\tmove 271.5 470   # drags\n"
        "3 down 10 20 1\r\n"
        "30 up 271.5 470\n"
        "31 cancel 10 20 1");
    ASSERT_EQ(parse.error, "");
    EXPECT_EQ(parse.lines, (std::vector<TouchScriptLine>{{0, Type::FingerDown, {270, 480}, 0},
                                                         {3, Type::FingerMove, {271.5f, 470}, 0},
                                                         {3, Type::FingerDown, {10, 20}, 1},
                                                         {30, Type::FingerUp, {271.5f, 470}, 0},
                                                         {31, Type::FingerCancel, {10, 20}, 1}}));
    // Empty text gives no lines.
    EXPECT_EQ(ParseTouchScript("").lines.size(), 0u);
}

TEST(TouchScript, RefusesTheFirstMalformedLineByItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"0 down 1 1\n\n0 press 1 1\n", 3, "unknown kind \"press\""},
        {"0 down 1\n", 1, "found 3 fields"},
        {"# fine\n0 down 1 1 0 extra\n", 2, "found 6 fields"},
        {"x down 1 1\n", 1, "the frame \"x\""},
        {"-1 down 1 1\n", 1, "the frame \"-1\""},
        {"1.5 down 1 1\n", 1, "the frame \"1.5\""},
        {"0 down 1e 1\n", 1, "x \"1e\""},
        {"0 down 1 -4\n", 1, "y \"-4\""},
        {"0 down 1 nan\n", 1, "y \"nan\""},
        {"0 down 1 1 one\n", 1, "the finger \"one\""},
        {"5 down 1 1\n4 up 1 1\n", 2, "frame 4 comes after frame 5"},
        {"0 move 1 1\n", 1, "finger 0 is not down"},
        {"0 down 1 1\n1 up 1 1\n2 up 1 1\n", 3, "finger 0 is not down"},
        {"0 down 1 1\n1 down 1 1\n", 2, "finger 0 is already down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TouchScriptParse parse = ParseTouchScript(c.text);
        EXPECT_EQ(parse.errorLine, c.line);
        // A refused script gives no lines at all, not even the good ones before the mistake.
        EXPECT_TRUE(parse.lines.empty());
        // rfind from position 0 can match nowhere but at the start, so this tests the prefix.
        EXPECT_EQ(parse.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << parse.error;
        EXPECT_NE(parse.error.find(c.says), std::string::npos) << parse.error;
    }
}

TEST(TouchScript, AFileNamesItselfInItsError) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("eq-touches-" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of the statement, so the text is written out and
    // the file closed before it is read.
    std::ofstream(path) << "0 down 1 1\n0 lift 1 1\n";
    EXPECT_EQ(ReadTouchScript(path).error,
              path.string() + ":2: unknown kind \"lift\" (down, move, up or cancel)");
    std::filesystem::remove(path);
    EXPECT_EQ(ReadTouchScript(path).error, path.string() + ": cannot be read");
}

TEST(TouchScript, FormattedLinesParseBackToThemselves) {
    const std::vector<TouchScriptLine> lines = {{0, Type::FingerDown, {270, 480}, 0},
                                                {2, Type::FingerMove, {0.1f, 959.75f}, 0},
                                                {2, Type::FingerDown, {5, 6}, 3},
                                                {9, Type::FingerCancel, {5, 6}, 3},
                                                {9, Type::FingerUp, {0.1f, 959.75f}, 0}};
    std::string text;
    for (const TouchScriptLine& line : lines) text += FormatTouchScriptLine(line) + "\n";
    // Whole numbers are written without decimals, and finger 0 is left out.
    EXPECT_EQ(text.substr(0, text.find('\n')), "0 down 270 480");
    // The comparison is exact, so a value such as 0.1f has to be written with enough digits to
    // read back as the same float.
    EXPECT_EQ(ParseTouchScript(text).lines, lines);
}

TEST(TouchScript, WindowPixelsFromTheTopLeftMapToScreenPixelsFromTheBottomLeft) {
    // Window size first, then screen size: each window unit is two screen pixels. The y axis
    // flips, so window y 0 is screen y 1920 and window y 960 is 0.
    const WindowMapping hiDpi{{540, 960}, {1080, 1920}};
    EXPECT_EQ(hiDpi.ToScreen({10, 0}), glm::vec2(20, 1920));
    EXPECT_EQ(hiDpi.ToScreen({270, 960}), glm::vec2(540, 0));
    // Goes through (66, 1832), since 1920 - 2 * 44 = 1832, and comes back without loss.
    EXPECT_EQ(hiDpi.ToWindow(hiDpi.ToScreen({33, 44})), glm::vec2(33, 44));
}

// Every touch of the frame as "<frame> <phase> <x> <y> <finger>", in screen pixels.
struct TouchLog : Component {
    std::vector<std::string>* lines = nullptr;
    // Phases are logged as their enum numbers and positions are cut to whole pixels, so the
    // expected strings need no rounding.
    void Update() override {
        for (const Touch& touch : Input::touches())
            lines->push_back(
                std::to_string(Time::frameCount()) + " " + std::to_string(static_cast<int>(touch.phase)) +
                " " + std::to_string(static_cast<int>(touch.position.x)) + " " +
                std::to_string(static_cast<int>(touch.position.y)) + " " + std::to_string(touch.fingerId));
    }
};

class TouchScriptPlay : public testing::Test {
protected:
    TouchScriptPlay() {
        Input::SetMultiTouchEnabled(true);
        context.scene.CreateGameObject("log")->AddComponent<TouchLog>()->lines = &touches;
    }
    // Plays a script from its frame 0 for the given number of frames and returns what was logged
    // in them, without lines left from an earlier call.
    std::vector<std::string> Play(const std::string& script, int frames) {
        touches.clear();
        // Window and screen have the same size here, so just y changes: 20 from the top is 180
        // from the bottom.
        TouchScriptPlayer player(input, [] { return WindowMapping{{100, 200}, {100, 200}}; });
        context.loop.AddSystem(&player);
        context.loop.AddSystem(&input);
        player.Play(ParseTouchScript(script).lines);
        context.Frames(frames);
        // The player lives no longer than this call, so the loop has to let go of it before it is
        // destroyed.
        context.loop.RemoveSystem(&player);
        context.loop.RemoveSystem(&input);
        return touches;
    }

    test::SceneContext context;
    InputSystem input;
    std::vector<std::string> touches;
};

// Finger 2 comes and goes while finger 0 is held, and each keeps its own number and phase. Six
// frames are run but none is logged after frameCount 5, as both fingers have gone by then.
TEST_F(TouchScriptPlay, EachLineArrivesInItsFrameCountedFromZero) {
    // Phases: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled; frameCount is 1 in frame 0.
    EXPECT_EQ(Play("1 down 10 20\n2 move 30 40\n3 down 1 1 2\n4 up 30 40\n4 cancel 1 1 2\n", 6),
              (std::vector<std::string>{"2 0 10 180 0", "3 1 30 160 0", "4 2 30 160 0", "4 0 1 199 2",
                                        "5 3 30 160 0", "5 4 1 199 2"}));
}

TEST_F(TouchScriptPlay, PlayingAgainStartsTheNewScriptAtTheNextFrame) {
    TouchScriptPlayer player(input, [] { return WindowMapping{{100, 200}, {100, 200}}; });
    context.loop.AddSystem(&player);
    context.loop.AddSystem(&input);
    player.Play(ParseTouchScript("1 down 10 20\n9 up 10 20\n").lines);
    context.Frames(3);
    // Three frames have run, so frame 0 of this script is the one with frameCount 4.
    player.Play(ParseTouchScript("0 down 30 40 1\n").lines);  // the rest of the first is dropped
    context.Frames(1);
    EXPECT_EQ(touches.back(), "4 0 30 160 1");
    context.Frames(12);
    // Twelve frames later frameCount is 16. No line lifts finger 1, so it is still held.
    EXPECT_EQ(touches.back(), "16 2 30 160 1");
    // Finished means that no lines are left to play, not that the fingers are up.
    EXPECT_TRUE(player.finished());
}

// Finger ids from the system can be any numbers, while a script counts from 0: 7 is written as 0
// and 9 as 1, each for as long as it is down.
TEST_F(TouchScriptPlay, TheRecorderNumbersFingersFromZeroAndIgnoresStrayEvents) {
    const auto path = std::filesystem::temp_directory_path() / ("eq-fingers-" + std::to_string(::getpid()));
    {
        // The recorder lives in a block of its own, so it is gone before the file is read back.
        TouchRecorder recorder(input, [] { return WindowMapping{{100, 200}, {100, 200}}; });
        ASSERT_TRUE(recorder.Open(path));
        context.loop.AddSystem(&recorder);
        context.loop.AddSystem(&input);
        input.Queue({Type::FingerMove, 7, {1, 1}, 0});  // never went down
        // Queued positions are in screen pixels: y 199 from the bottom is written as 1 from the
        // top.
        input.Queue({Type::FingerDown, 7, {1, 199}, 0});
        input.Queue({Type::FingerDown, 9, {2, 199}, 0});
        // Each single frame run here is one frame number in the script, beginning with 0.
        context.Frames(1);
        input.Queue({Type::FingerUp, 7, {1, 199}, 0});
        // Keys have no place in a touch script, so this leaves no line.
        input.Queue({Type::KeyDown, 0, {}, 'w'});
        context.Frames(1);
        input.Queue({Type::FingerDown, 4, {3, 199}, 0});  // takes the free number 0
        context.Frames(1);
        context.loop.RemoveSystem(&recorder);
        context.loop.RemoveSystem(&input);
    }
    // The expected script is parsed too, so the lines are compared by value and not by how they
    // are spelled. The stray move and the key are absent, and finger 4 appears as 0 in frame 2.
    EXPECT_EQ(ParseTouchScript("0 down 1 1\n0 down 2 1 1\n1 up 1 1\n2 down 3 1\n").lines,
              ReadTouchScript(path).lines);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace eq
