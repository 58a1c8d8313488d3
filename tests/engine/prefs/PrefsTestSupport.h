/*
 * Gives the prefs tests a temporary directory, plain byte access to files and a way to see what
 * was logged. PrefsTest closes the store around each test, because its state is shared by the
 * whole process.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace eq::test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out on return.
// The parent folder must exist.
inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects log lines while it lives.
class CapturedLog {
public:
    CapturedLog() {
        // The sink holds this object's address, hence no copies; nested captures must end in
        // reverse order.
        previous_ =
            Log::SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~CapturedLog() { Log::SetSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink previous_;
};

inline bool Logged(const CapturedLog& log, LogLevel level, std::string_view fragment) {
    return std::any_of(log.lines.begin(), log.lines.end(), [&](const auto& line) {
        return line.first == level && line.second.find(fragment) != std::string::npos;
    });
}

// A fresh directory per test, removed afterwards; the store is back in memory before and after.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = (fs::temp_directory_path() / "eq-prefs-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

}  // namespace eq::test
