#pragma once
#include <vector>

namespace eq {

// Haptic kinds, with the integer values design data stores.
enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

// Short haptic feedback. On desktop a connected game controller rumbles; without one the kind
// is only written to the log. What was played is kept so tests and the debug panel can see it.
class Haptics {
public:
    // Plays a kind. Without fallback, a device that has no haptics plays nothing rather than a plain buzz.
    static void Play(HapticType type, bool fallbackToVibration = false);
    // The device's plain vibration.
    static void Vibrate();

    static const std::vector<HapticType>& played() { return played_; }
    static int plainVibrations() { return plainVibrations_; }
    static void ClearHistory();

private:
    static inline std::vector<HapticType> played_;
    static inline int plainVibrations_ = 0;
};

}  // namespace eq
