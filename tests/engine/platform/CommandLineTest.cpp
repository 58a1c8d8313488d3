/*
 * Feeds argument lists to ParseCommandLine and checks the options it fills in, or only that it
 * reports an error. An empty error string means the list was accepted.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

namespace eq {
namespace {

// The lists begin with the first flag, without a program name. The views point at string literals,
// so they outlive the call.
CommandLineResult Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

// All these flags share one list, so a flag that took its neighbour's value would show up in
// another field. Screenshot frame 30 lies within the 120 frames, as the parser requires.
TEST(CommandLine, ReadsEveryOption) {
    const CommandLineResult result =
        Parse({"--headless", "--frames",     "120",     "--dt",     "0.02",     "--seed",
               "7",          "--data-dir",   "/tmp/eq", "--window", "720x1280", "--screenshot",
               "out.png",    "--at-frame",   "30",      "--scene",  "Demo",     "--device-rank",
               "1",          "--fullscreen", "--input", "in.txt",   "--record", "out.txt",
               "--draw-every-frame"});
    ASSERT_EQ(result.error, "");
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/eq");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.screenshotFrame, 30);
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.deviceRank, 1);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.recordPath, "out.txt");
    EXPECT_TRUE(o.drawEveryFrame);
}

TEST(CommandLine, ReadsTheAutoplayOptions) {
    const LaunchOptions plain = Parse({}).options;
    EXPECT_FALSE(plain.autoplay);
    EXPECT_EQ(plain.autoplayLevels, 0) << "plays on";
    const CommandLineResult result = Parse({"--autoplay", "--autoplay-levels", "20", "--autoplay-adverts"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_EQ(result.options.autoplayLevels, 20);
    EXPECT_TRUE(result.options.autoplayAdverts);
    // Zero is what the field holds when the flag is absent, meaning no limit, yet it is refused as
    // a typed value.
    EXPECT_NE(Parse({"--autoplay-levels", "0"}).error, "");
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValues) {
    // Covers an unknown flag, missing and empty values, text where a number belongs, and numbers
    // out of range. "10abc" must fail as a whole and not be read as 10.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--fly"},           {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"},
        {"--dt", "0"},       {"--window", "540"},   {"--seed", "-3"},    {"--device-rank", "4"},
        {"--at-frame", "0"}, {"--frames", "10abc"}, {"--input"},         {"--record", ""},
    };
    for (const auto& arguments : bad) EXPECT_NE(Parse(arguments).error, "") << arguments[0];
}

}  // namespace
}  // namespace eq
