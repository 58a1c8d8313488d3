/*
 * Plays a few haptics with the log silenced, then checks the history of types and the count of
 * plain vibrations.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace eq {
namespace {

TEST(Haptics, KeepsWhatPlayedAndNoneIsNothing) {
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    Haptics::ClearHistory();
    Haptics::Play(HapticType::MediumImpact);
    Haptics::Play(HapticType::None);
    // Passing true allows the fallback, so this call and Vibrate make up the two plain vibrations.
    Haptics::Play(HapticType::HeavyImpact, true);
    Haptics::Vibrate();
    Log::SetSink(previous);
    EXPECT_EQ(Haptics::played(),
              (std::vector<HapticType>{HapticType::MediumImpact, HapticType::HeavyImpact}));
    // Without a controller the fallback is the plain vibration.
    EXPECT_EQ(Haptics::plainVibrations(), 2);
}

}  // namespace
}  // namespace eq
