#include "engine/platform/Plumkit.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace eq {
namespace {
DeviceRank g_deviceRank = DeviceRank::HIGH_END;
std::filesystem::path g_analyticsFile;
bool g_writeFailing = false;

// ISO 8601 in UTC to the millisecond, e.g. 2024-05-01T09:30:00.125Z.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

void WriteLine(nlohmann::ordered_json line, const std::map<std::string, std::string>& properties = {}) {
    if (g_analyticsFile.empty()) return;
    line["gameCount"] = PlayerPrefs::GetInt(Plumkit::GameCountPrefKey, 0);
    line["time"] = UtcNow();
    if (!properties.empty()) line["properties"] = properties;
    // Invalid UTF-8 in a name becomes U+FFFD rather than an exception or a broken line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // Opened per line: two lines a level cost nothing, and a folder that comes back is used again.
    // A full disk may only show when the buffer goes out, so the close counts as well.
    errno = 0;
    int error = 0;
    if (std::FILE* file = std::fopen(g_analyticsFile.c_str(), "ab")) {
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = errno ? errno : EIO;
        if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    } else {
        error = errno ? errno : EIO;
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
    if (rank < static_cast<int>(DeviceRank::VERY_LOW_END) || rank > static_cast<int>(DeviceRank::HIGH_END)) {
        Log::Error("Plumkit: device rank " + std::to_string(rank) + " is not one of 0, 1, 2, 3");
        return false;
    }
    g_deviceRank = static_cast<DeviceRank>(rank);
    return true;
}

void Plumkit::SetAnalyticsFile(std::filesystem::path file) {
    g_analyticsFile = std::move(file);
    g_writeFailing = false;
}

void Plumkit::OnGameStarted(std::string_view levelNumber) {
    PlayerPrefs::SetInt(GameCountPrefKey, PlayerPrefs::GetInt(GameCountPrefKey, 0) + 1);
    WriteLine({{"event", "GameStarted"}, {"level", levelNumber}});
}

void Plumkit::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                             const std::map<std::string, std::string>& eventProperties) {
    WriteLine({{"event", "GameFinished"},
               {"level", levelNumber},
               {"levelComplete", levelComplete},
               {"score", score}},
              eventProperties);
}

}  // namespace eq
