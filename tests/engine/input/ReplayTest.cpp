/*
 * Tests the text form of recordings, the hash of a state, and the checker that compares a replayed
 * run with its recording. ParseReplay takes "#@" lines as fields, other "#" lines as comments and
 * the rest as touch script lines, and gives back a Replay or an error naming the line.
 * ReplayChecker takes checkpoints of the same type and compares them, frame by frame, with states
 * supplied by a callback. Everything here works on strings and numbers, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Replay.h"

namespace eq {
namespace {

TEST(ReplayFormat, AFullRecordingReadsBackItsHeaderStatesAndTouches) {
    const ReplayParse parse = ParseReplay(
        "# a comment\n"
        "#@ version 0.1.0\n#@ seed 7\n#@ window 720x1280\n#@ cohort Spline Path\n"
        "#@ dt 0 0.016666668\n0 down 10 20\n#@ dt 3 0.02\n4 up 10 20\n"
        "#@ state 60 00000000000000ff level 1 score 2\n#@ state 120 abc\n#@ end 130\n");
    // Stops the test when the text is refused, as the checks below would then read a replay that
    // was not filled in.
    ASSERT_EQ(parse.error, "");
    const Replay& replay = parse.replay;
    EXPECT_EQ(replay.version, "0.1.0");
    EXPECT_EQ(replay.seed, 7u);
    EXPECT_EQ(replay.window, glm::ivec2(720, 1280));
    EXPECT_EQ(replay.cohort, "Spline Path");
    EXPECT_EQ(replay.touches.size(), 2u);
    // The hash may be written without leading zeros, and the rest of the line is the account,
    // empty when there is none.
    EXPECT_EQ(replay.checkpoints,
              (std::vector<ReplayCheckpoint>{{60, 0xff, "level 1 score 2"}, {120, 0xabc, ""}}));
    // The end field decides, not the last state at 120 or the last touch at 4.
    EXPECT_EQ(replay.Frames(), 130);
    // Each frame time holds from its frame until the next one.
    EXPECT_FLOAT_EQ(replay.FrameTime(0, 1), 0.016666668f);
    EXPECT_FLOAT_EQ(replay.FrameTime(2, 1), 0.016666668f);
    // The second dt line takes over in its own frame, 3, and the last one holds without limit.
    EXPECT_FLOAT_EQ(replay.FrameTime(3, 1), 0.02f);
    EXPECT_FLOAT_EQ(replay.FrameTime(500, 1), 0.02f);
}

TEST(ReplayFormat, APlainTouchScriptIsARecordingWithoutChecks) {
    const ReplayParse parse = ParseReplay("5 down 1 2\n9 up 1 2\n");
    ASSERT_EQ(parse.error, "");
    EXPECT_TRUE(parse.replay.checkpoints.empty());
    EXPECT_FALSE(parse.replay.seed);
    // With no dt line the second argument is handed back as the frame time.
    EXPECT_FLOAT_EQ(parse.replay.FrameTime(0, 0.5f), 0.5f);
    // Without an end it runs to the frame after its last touch.
    EXPECT_EQ(parse.replay.Frames(), 10);
}

TEST(ReplayFormat, ABadLineIsRefusedWithItsNumber) {
    // Frames must rise strictly, so a second dt at frame 4 is out of order. A dt may start at
    // frame 0, but a state may not, and a frame time of 0 seconds is refused.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"#@ seed -3\n", "line 1: the seed is not a whole number"},
        {"\n#@ window 10 by 20\n", "line 2: the window is not WIDTHxHEIGHT"},
        {"#@ dt 0 0\n", "line 1: expected dt <frame> <seconds>"},
        {"#@ dt 4 0.1\n#@ dt 4 0.2\n", "line 2: frame times out of order"},
        {"#@ state 60 xyz\n", "line 1: expected state <frame> <hash in hex> [account]"},
        {"#@ state 0 ff\n", "line 1: expected state <frame> <hash in hex> [account]"},
        {"#@ state 120 1\n#@ state 60 2\n", "line 2: states out of order"},
        {"#@ end soon\n", "line 1: the end is not a whole number"},
        {"#@ speed 2\n", "line 1: unknown field \"speed\""},
        // The touches are checked as a touch script is.
        {"0 up 1 1\n", "line 1: finger 0 is not down"},
    };
    for (const auto& c : cases) {
        const ReplayParse parse = ParseReplay(c.text);
        EXPECT_EQ(parse.error, c.error) << c.text;
        // Good lines ahead of the bad one do not get through either, such as the state at 120
        // before the one at 60.
        EXPECT_TRUE(parse.replay.checkpoints.empty()) << c.text;
    }
}

TEST(ReplayFormat, AStateLineReadsBackAsItWasWritten) {
    const ReplayCheckpoint checkpoint{180, 0x0123456789abcdefull, "level 3 score 10"};
    const std::string line = FormatStateLine(checkpoint);
    // The hash is padded to sixteen digits, and the line comes without a newline.
    EXPECT_EQ(line, "#@ state 180 0123456789abcdef level 3 score 10");
    EXPECT_EQ(ParseReplay(line).replay.checkpoints, std::vector<ReplayCheckpoint>{checkpoint});
}

TEST(StateHasher, TellsApartOrderSplitsAndTheSmallestStepOfAFloat) {
    // Feeds all the values, in order, to one new hasher, so each call starts from the same state.
    auto hash = [](auto... values) {
        StateHasher hasher;
        (hasher.Add(values), ...);
        return hasher.value();
    };
    EXPECT_EQ(hash(1, 2), hash(1, 2));
    EXPECT_NE(hash(1, 2), hash(2, 1));
    // Both sides feed the letters a, b, c; as they split differently, where a string ends has to
    // count too.
    EXPECT_NE(hash(std::string_view("ab"), std::string_view("c")),
              hash(std::string_view("a"), std::string_view("bc")));
    // nextafter gives the very next float above 1, the smallest difference there can be.
    EXPECT_NE(hash(1.0f), hash(std::nextafter(1.0f, 2.0f)));
    // A signed zero is no other place.
    EXPECT_EQ(hash(0.0f), hash(-0.0f));
    // A vector counts as its three floats added one after another.
    EXPECT_EQ(hash(glm::vec3(1, 2, 3)), hash(1.0f, 2.0f, 3.0f));
}

TEST(ReplayChecker, StopsAtTheFirstStateThatDiffersAndNamesItsFrame) {
    std::uint64_t live = 1;
    // All three checkpoints record hash 1. The callback reads live by reference, so changing it
    // changes the replayed state.
    ReplayChecker checker({{2, 1, "a"}, {4, 1, "b"}, {6, 1, "c"}}, [&] { return ReplayState{live, "now"}; });
    // Of frames 1 to 3 just frame 2 has a checkpoint, hence one match.
    for (int frame = 1; frame <= 3; ++frame) checker.EndFrame();
    EXPECT_FALSE(checker.failed());
    EXPECT_EQ(checker.matched(), 1);
    live = 2;  // between the states after frames 2 and 4
    checker.EndFrame();
    ASSERT_TRUE(checker.failed());
    EXPECT_EQ(checker.failure(),
              "the replay differs from the recording after frame 4: recorded b, replayed now");
    // Later states are not checked once one differs.
    live = 1;
    // These are frames 5 and 6. The state at 6 would match again, so a count still at 1 shows that
    // checking has stopped.
    checker.EndFrame();
    checker.EndFrame();
    EXPECT_EQ(checker.matched(), 1);
}

}  // namespace
}  // namespace eq
