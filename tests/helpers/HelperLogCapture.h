/*
 * Swaps in a log sink that keeps the error lines, and puts the previous sink back on destruction.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects the error lines logged while it lives.
class HelperLogCapture {
public:
    HelperLogCapture() {
        previous_ = eq::Log::SetSink([this](eq::LogLevel level, std::string_view line) {
            if (level == eq::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~HelperLogCapture() { eq::Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, and a copy would restore the previous sink a
    // second time.
    HelperLogCapture(const HelperLogCapture&) = delete;
    HelperLogCapture& operator=(const HelperLogCapture&) = delete;

    std::vector<std::string> errors;

private:
    eq::Log::Sink previous_;
};
