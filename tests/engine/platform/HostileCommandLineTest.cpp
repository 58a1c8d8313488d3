/*
 * Runs a table of awkward argument lists through ParseCommandLine and compares the exact error
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace eq {
namespace {

// Command lines a hurried or hostile user types: what each is refused with, or "" when it runs.
TEST(HostileCommandLine, ValueFlagsNeverSwallowTheNextFlagAndScreenshotsFallInTheRun) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string error;
    };
    // Two dashes make a value a flag even when no such flag exists, while one dash does so for -h
    // but not for -saves. The frame check does not depend on the order of the flags. Frame 10 of
    // 10 is still in the run; with --frames 0 a screenshot is refused because its frame defaults
    // to 1, though --frames 0 alone is accepted.
    const std::vector<Case> cases = {
        {{"--data-dir", "--headless"}, "--data-dir needs a value, got the flag --headless"},
        {{"--screenshot", "--frames", "5"}, "--screenshot needs a value, got the flag --frames"},
        {{"--input", "-h"}, "--input needs a value, got the flag -h"},
        {{"--assets", "--no-such-flag"}, "--assets needs a value, got the flag --no-such-flag"},
        {{"--data-dir", "-saves"}, ""},  // one dash: a name, not a flag
        {{"--seed", "12", "--frames", "3"}, ""},
        {{"--frames", "10", "--at-frame", "11"},
         "--at-frame 11 is past --frames 10: the screenshot would never be taken"},
        {{"--at-frame", "11", "--frames", "10"},
         "--at-frame 11 is past --frames 10: the screenshot would never be taken"},
        {{"--frames", "10", "--at-frame", "10", "--screenshot", "x.png"}, ""},
        {{"--frames", "0", "--screenshot", "x.png"},
         "--at-frame 1 is past --frames 0: the screenshot would never be taken"},
        {{"--frames", "0"}, ""},
        {{"--assets", "/opt/mod"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
    // An empty error does not show where the value went, so the stored folder is checked too.
    EXPECT_EQ(ParseCommandLine({"--assets", "/opt/mod"}).options.assetsDir, "/opt/mod");
}

}  // namespace
}  // namespace eq
