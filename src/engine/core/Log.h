#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eq {

enum class LogLevel { Info, Warning, Error };

// `text` with its control characters written as escapes ("\n", "\t", "\x00", "\x1b"), so a name
// read from a file or typed by a user can neither cut a line short nor start a new one.
std::string EscapeControl(std::string_view text);

// The engine's log. Switched on or off as a whole; a sink can be swapped in (tests capture lines).
// Every message is one line: control characters in it reach the sink escaped.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace eq
