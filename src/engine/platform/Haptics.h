#pragma once
#include <vector>

#include "engine/assets/Reflect.h"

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
// Design data names the kinds.
EQ_ENUM_NAMES(HapticType, {HapticType::Selection, "Selection"}, {HapticType::Success, "Success"},
              {HapticType::Warning, "Warning"}, {HapticType::Failure, "Failure"},
              {HapticType::LightImpact, "LightImpact"}, {HapticType::MediumImpact, "MediumImpact"},
              {HapticType::HeavyImpact, "HeavyImpact"}, {HapticType::None, "None"})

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
