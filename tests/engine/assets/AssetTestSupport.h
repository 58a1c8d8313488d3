/*
 * Gives asset tests a resource folder of their own and a record of logged errors. Both classes
 * change process-wide state in the constructor and put it back in the destructor, so their
 * lifetimes should nest. They are not copyable, since a copy's destructor would undo the same
 * change again.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eq::test {

// A private, empty resource root for one test; the default root comes back afterwards.
class TempResources {
public:
    TempResources() {
        // The process id keeps test programs running side by side apart, the counter keeps
        // instances within one process apart.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("eq-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources");
        Resources::SetRoot(resources());
    }
    ~TempResources() {
        Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        // The overload with an error code does not throw for file system errors; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // The resource root; its parent holds files that must stay out of reach.
    std::filesystem::path resources() const { return root_ / "Resources"; }
    std::filesystem::path outside() const { return root_; }

    // Writes <root>/<relative>, creating folders.
    void Write(std::string_view relative, std::string_view text) const {
        WriteFile(resources() / relative, text);
    }

    static void WriteFile(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the function returns.
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

// Collects error lines for as long as it lives.
class LogCapture {
public:
    LogCapture() : wasEnabled_(Log::Enabled()) {
        Log::SetEnabled(true);
        // The sink holds `this`, so the object must stay where it is until the destructor has put
        // the previous sink back.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() {
        Log::SetSink(std::move(previous_));
        Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        for (const std::string& line : errors)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    bool wasEnabled_;
    Log::Sink previous_;
};

}  // namespace eq::test
