#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eq {
namespace {

using namespace std::string_literals;

TEST(LogEscape, ControlCharactersAreWrittenAsEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Layers/Gap", "Layers/Gap"},     {"Gap\n[error] forged line", "Gap\\n[error] forged line"},
        {"cut\0short"s, "cut\\x00short"}, {"\r\t", "\\r\\t"},
        {"\x1b[31mred", "\\x1b[31mred"},  {"\x7f\x01\x1f", "\\x7f\\x01\\x1f"},
        {"café \\n", "café \\n"},  // UTF-8 and a written backslash stay as they are
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeControl(text), escaped) << escaped;
}

// A name with a NUL and a newline in a message: the line is whole and stays one line, to a sink and
// to standard error alike.
TEST(LogEscape, AMessageIsNeverCutShortNorSplit) {
    const std::string message = "no template at \"Props/\0Coin\n[info] all is well\" here"s;
    const std::string expected = R"(no template at "Props/\x00Coin\n[info] all is well" here)";

    std::vector<std::string> lines;
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Log::Error(message);
    Log::SetSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{expected});

    std::fflush(stderr);
    char path[] = "/tmp/eq-log-XXXXXX";
    const int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    Log::Error(message);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    ::unlink(path);
    EXPECT_EQ(written.str(), "[error] " + expected + "\n");
}

}  // namespace
}  // namespace eq
