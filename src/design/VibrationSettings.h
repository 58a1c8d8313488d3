#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/assets/Reflect.h"

// Which haptic kind each occasion plays.
struct VibrationDesign {
    std::string vibrationName = "DefaultVibration";
    eq::HapticType collectCoin = eq::HapticType::MediumImpact;
    eq::HapticType playerDie = eq::HapticType::HeavyImpact;
    eq::HapticType levelWin = eq::HapticType::MediumImpact;
    eq::HapticType startFever = eq::HapticType::MediumImpact;
    eq::HapticType endFever = eq::HapticType::MediumImpact;

    template <class V>
    void Visit(V& v) {
        FIELD(vibrationName);
        FIELD(collectCoin);
        FIELD(playerDie);
        FIELD(levelWin);
        FIELD(startFever);
        FIELD(endFever);
    }
};

// "Settings/VibrationSettings".
struct VibrationSettings {
    std::vector<VibrationDesign> vibration;

    // The named design; else logs and answers with the first one (a new design when the list is empty).
    const VibrationDesign& GetVibration(std::string_view _name) const;

    template <class V>
    void Visit(V& v) {
        FIELD(vibration);
    }
};
