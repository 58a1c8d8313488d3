#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eq {

// The publisher SDK's device-quality rating, in its four ranks.
enum class DeviceRank { VERY_LOW_END = 0, LOW_END = 1, MID_END = 2, HIGH_END = 3 };

// The part of the publisher SDK the game reads directly. Desktops rate as high-end unless told otherwise
// (the executable passes --device-rank so low-end behaviour can be tried on a desktop).
class Plumkit {
public:
    // The SDK's count of games started, kept in the preference store.
    static constexpr std::string_view GameCountPrefKey = "Quenfold_GameCount";

    static DeviceRank GetDeviceRank();
    static void SetDeviceRank(DeviceRank rank);
    // Takes a rank given as its number; anything outside 0..3 is logged and leaves the rank unchanged.
    static bool SetDeviceRank(int rank);

    // Analytics go to this file, one JSON object a line, each line on disk before the call returns. An
    // empty path (the default, and after the app ends) writes nothing. A write that fails is logged
    // once, until a write succeeds again, and the call returns as usual.
    static void SetAnalyticsFile(std::filesystem::path file);

    // Counts one more game, then writes "GameStarted" with the level and the count.
    static void OnGameStarted(std::string_view levelNumber);
    // Writes "GameFinished" with the outcome, the score, the level and the count of the game it ends;
    // the properties only when there are some.
    static void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                               const std::map<std::string, std::string>& eventProperties = {});
};

}  // namespace eq
