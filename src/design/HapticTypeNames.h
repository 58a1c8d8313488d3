#pragma once
#include "engine/assets/Reflect.h"
#include "engine/platform/Haptics.h"

// Vibration designs name haptic kinds in their JSON; the names live in eq so lookup by argument finds them.
namespace eq {
EQ_ENUM_NAMES(HapticType, {HapticType::Selection, "Selection"}, {HapticType::Success, "Success"},
              {HapticType::Warning, "Warning"}, {HapticType::Failure, "Failure"},
              {HapticType::LightImpact, "LightImpact"}, {HapticType::MediumImpact, "MediumImpact"},
              {HapticType::HeavyImpact, "HeavyImpact"}, {HapticType::None, "None"})
}  // namespace eq
