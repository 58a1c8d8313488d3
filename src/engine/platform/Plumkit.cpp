/*
 * Holds the device rank and appends analytics events to a file as JSON lines. An event method
 * builds a Line field by field and passes it to WriteLine, which adds the game count and the time,
 * closes the object and writes it out. The rank, the file path, the failure flag and the text
 * buffer are shared by the whole process, so one Line must be finished before the next is built.
 * The game count lives in PlayerPrefs and is raised only by OnGameStarted.
 */
#include "engine/platform/Plumkit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace eq {
namespace {
DeviceRank g_deviceRank = DeviceRank::HIGH_END;
std::filesystem::path g_analyticsFile;
// True from the first failed write until one succeeds, so a lasting failure is logged once and not
// at each event.
bool g_writeFailing = false;

// ISO 8601 in UTC to the millisecond, e.g. 2024-05-01T09:30:00.125Z, into `text`.
std::string_view UtcNow(std::span<char, 32> text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: a count ending in 800125 ms gives 125,
    // printed as .125Z.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    const int tail =
        std::snprintf(text.data() + length, text.size() - length, ".%03dZ", static_cast<int>(millis));
    // The view points into the caller's buffer, which must outlive it. A failed snprintf returns a
    // negative number, which must not shorten the length.
    return {text.data(), length + static_cast<std::size_t>(std::max(tail, 0))};
}

// One JSON object on one line, written into room kept from the line before, so the lines of a level
// allocate nothing. Text with bytes past ASCII goes through the JSON library, which turns what is
// not UTF-8 into U+FFFD rather than breaking the line.
class Line {
public:
    // Clearing keeps the buffer's capacity, which is what lets later lines reuse the room. It also
    // wipes the text of an earlier Line, as the buffer is static. The event is written here
    // without a leading comma, so Key can put one before each later field.
    explicit Line(std::string_view event) {
        text_.clear();
        text_.reserve(kRoom);
        text_ += "{\"event\":";
        Quoted(event);
    }
    // A copy would write into the same static buffer.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void Text(std::string_view key, std::string_view value) {
        Key(key);
        Quoted(value);
    }
    void Flag(std::string_view key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
    }
    void Number(std::string_view key, double value) {
        Key(key);
        // JSON has no way to write infinity or NaN.
        if (!std::isfinite(value)) {
            text_ += "null";  // as the JSON library writes them
            return;
        }
        char digits[32];
        // to_chars ignores the locale, so the decimal sign is a point, and it picks the shortest
        // digits that read back as the same double. It adds no terminating zero, hence the append
        // up to written.ptr.
        const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
        text_.append(digits, written.ptr);
    }
    void Integer(std::string_view key, int value) {
        Key(key);
        char digits[16];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
        text_.append(digits, written.ptr);
    }
    void Properties(const std::map<std::string, std::string>& properties) {
        Key("properties");
        // The -1 keeps the object on one line, as the one-object-per-line format needs.
        text_ += nlohmann::json(properties).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The finished line, its newline included.
    std::string_view Close() {
        text_ += "}\n";
        return text_;
    }

private:
    void Key(std::string_view key) {
        text_ += ',';
        Quoted(key);
        text_ += ':';
    }
    void Quoted(std::string_view value) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // never reach 0x80.
        if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            text_ += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        text_ += '"';
        for (const char c : value) {
            switch (c) {
                case '"': text_ += "\\\""; break;
                case '\\': text_ += "\\\\"; break;
                case '\n': text_ += "\\n"; break;
                case '\t': text_ += "\\t"; break;
                case '\r': text_ += "\\r"; break;
                case '\b': text_ += "\\b"; break;
                case '\f': text_ += "\\f"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                        text_ += escaped;
                    } else {
                        text_ += c;
                    }
            }
        }
        text_ += '"';
    }

    static constexpr std::size_t kRoom = 256;  // more than a level's lines take
    static inline std::string text_;
};

// With no file set it returns before touching the line. Otherwise the result looks like
// {"event":"GameStarted","level":"12","gameCount":3,"time":"..."}. Failures end here and do not
// reach the caller.
void WriteLine(Line& line) {
    if (g_analyticsFile.empty()) return;
    line.Integer("gameCount", PlayerPrefs::GetInt(Plumkit::GameCountPrefKey, 0));
    char time[32];
    line.Text("time", UtcNow(time));
    const std::string_view text = line.Close();

    // Opened per line: two lines a level cost nothing, and a folder that comes back is used again.
    // Written straight to the file, so a full disk shows at the write; the close counts as well.
    int error = 0;
    // O_APPEND puts the line after whatever the file already holds. O_CREAT makes a missing file
    // but not a missing folder.
    const int file = ::open(g_analyticsFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        error = errno ? errno : EIO;
    } else {
        // write may take only part of the text: if 200 of 300 bytes went out, the next pass sends
        // the last 100. An interrupted call is repeated, and a result of 0 counts as an error so
        // the loop cannot spin without progress.
        for (std::size_t done = 0; done < text.size() && !error;) {
            const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
            if (wrote > 0)
                done += static_cast<std::size_t>(wrote);
            else if (wrote < 0 && errno != EINTR)
                error = errno;
            else if (wrote == 0)
                error = EIO;
        }
        // An earlier write error is kept, as it tells more than the one from close.
        if (::close(file) != 0 && !error) error = errno ? errno : EIO;
    }
    if (!error) {
        g_writeFailing = false;
        return;
    }
    if (g_writeFailing) return;
    g_writeFailing = true;
    Log::Error("Plumkit: analytics cannot be written to " + g_analyticsFile.string() + " (" +
               std::strerror(error) + "); play goes on without them");
}
}  // namespace

DeviceRank Plumkit::GetDeviceRank() {
    return g_deviceRank;
}

void Plumkit::SetDeviceRank(DeviceRank rank) {
    g_deviceRank = rank;
}

bool Plumkit::SetDeviceRank(int rank) {
    // Checked before the cast, so g_deviceRank holds only named ranks when set by number.
    if (rank < static_cast<int>(DeviceRank::VERY_LOW_END) || rank > static_cast<int>(DeviceRank::HIGH_END)) {
        Log::Error("Plumkit: device rank " + std::to_string(rank) + " is not one of 0, 1, 2, 3");
        return false;
    }
    g_deviceRank = static_cast<DeviceRank>(rank);
    return true;
}

void Plumkit::SetAnalyticsFile(std::filesystem::path file) {
    g_analyticsFile = std::move(file);
    // A new file starts with a clean state, so its first failure is logged even if the old file
    // was failing.
    g_writeFailing = false;
}

void Plumkit::OnGameStarted(std::string_view levelNumber) {
    // Raised before the line is written, so the started line already counts this game and the
    // finished line repeats that number. It is raised even when no analytics file is set.
    PlayerPrefs::SetInt(GameCountPrefKey, PlayerPrefs::GetInt(GameCountPrefKey, 0) + 1);
    Line line("GameStarted");
    line.Text("level", levelNumber);
    WriteLine(line);
}

void Plumkit::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                             const std::map<std::string, std::string>& eventProperties) {
    Line line("GameFinished");
    line.Text("level", levelNumber);
    line.Flag("levelComplete", levelComplete);
    line.Number("score", score);
    if (!eventProperties.empty()) line.Properties(eventProperties);
    WriteLine(line);
}

}  // namespace eq
