/*
 * Turns each message into a single line without control characters and hands it to the installed
 * sink, or to standard error when there is none. The switch and the sink are process-wide state
 * that Write reads on each call, so a change takes effect from the next message.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace eq {
namespace {

bool g_enabled = true;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

bool IsControl(unsigned char c) {
    // Bytes from 0x80 up are not counted, so UTF-8 text passes unchanged. The unsigned type
    // matters: as a signed char they would be negative and fall below 0x20.
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string EscapeControl(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsControl(byte)) {
            escaped += c;
            continue;
        }
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                escaped += "\\x";
                // High half first: 0x7f gives 7 and then f, so two digits always follow.
                escaped += kHex[byte >> 4];
                escaped += kHex[byte & 0xf];
            }
        }
    }
    return escaped;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled) return;
    // Most messages hold no control character; those pass without a copy.
    std::string escaped;
    if (std::any_of(message.begin(), message.end(),
                    [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
        escaped = EscapeControl(message);
        // The view now points into the escaped copy, which has to live until the line is written.
        message = escaped;
    }
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // Written by its length: a %s would stop at the first NUL.
    flockfile(stderr);
    // The stream lock held here keeps the three writes together when other threads use stderr.
    std::fprintf(stderr, "[%s] ", LevelName(level));
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::Enabled() {
    return g_enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

}  // namespace eq
