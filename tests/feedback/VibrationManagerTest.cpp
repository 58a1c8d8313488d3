/*
 * Checks which haptic each game event plays by raising the events and comparing the whole list
 * that the haptics layer recorded, in order, so an extra, missing or swapped haptic fails. The
 * fixture puts a VibrationManager in a scene and registers it; the tests then set the saved on/off
 * flag and the loaded cohort's design before they raise anything. Because the list is in play
 * order, it also shows which design was in force at each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "feedback/VibrationManager.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"

namespace {

using eq::HapticType;
using Kinds = std::vector<HapticType>;

class VibrationManagerTest : public FreshSaves {
protected:
    VibrationManagerTest() {
        vibration = context.scene.CreateGameObject("Game")->AddComponent<VibrationManager>();
        vibration->RegisterEvents();
    }
    // This body runs before the context member is destroyed, so the component still exists when it
    // is unregistered.
    ~VibrationManagerTest() override { vibration->UnregisterEvents(); }

    // Every occasion that may buzz, once each, in this order.
    void RaiseEveryEvent() {
        State().SendOnLevelDie();
        State().SendOnLevelWin();
        Play().SendOnPlayerHitCoin(nullptr, true, false);
        Play().SendOnFeverActivate(true);
        Play().SendOnFeverActivate(false);
        // The score has no haptic of its own: six events are raised, but a full run records five
        // haptics.
        Play().SendOnPlayerScore(10);
    }

    eq::test::SceneContext context;
    VibrationManager* vibration = nullptr;
};

TEST_F(VibrationManagerTest, AFreshInstallHasVibrationOffSoNothingBuzzes) {
    LoadCohort().vibrationDesign = VibrationDesign{};
    RaiseEveryEvent();
    vibration->VibrateAfterDelay();
    EXPECT_TRUE(eq::Haptics::played().empty());
}

TEST_F(VibrationManagerTest, EachOccasionPlaysItsKindOfTheLoadedDesignAndScoresPlayNothing) {
    Saved().SetIsVibrationOn(true);
    LoadCohort().vibrationDesign = VibrationDesign{.collectCoin = HapticType::Selection,
                                                   .playerDie = HapticType::Failure,
                                                   .levelWin = HapticType::Success,
                                                   .startFever = HapticType::LightImpact,
                                                   .endFever = HapticType::Warning};
    RaiseEveryEvent();
    EXPECT_EQ(eq::Haptics::played(), (Kinds{HapticType::Failure, HapticType::Success, HapticType::Selection,
                                            HapticType::LightImpact, HapticType::Warning}));
}

TEST_F(VibrationManagerTest, ADesignLeftAtItsDefaultsPlaysMediumImpactsAndAHeavyDeath) {
    Saved().SetIsVibrationOn(true);
    LoadCohort().vibrationDesign = VibrationDesign{};
    RaiseEveryEvent();
    const auto medium = HapticType::MediumImpact;
    EXPECT_EQ(eq::Haptics::played(), (Kinds{HapticType::HeavyImpact, medium, medium, medium, medium}));
}

TEST_F(VibrationManagerTest, ACohortSwitchChangesTheHapticsAtOnceAndTheCoinEntryPointUsesTheCoinKind) {
    Saved().SetIsVibrationOn(true);
    LoadCohort().vibrationDesign = VibrationDesign{.collectCoin = HapticType::Selection};
    // No frame runs in this test, so the haptic must be recorded without waiting. Selection comes
    // from the first design and HeavyImpact from the second.
    vibration->VibrateAfterDelay();
    LoadCohort().vibrationDesign = VibrationDesign{.collectCoin = HapticType::HeavyImpact};
    Play().SendOnPlayerHitCoin(nullptr, false, true);
    EXPECT_EQ(eq::Haptics::played(), (Kinds{HapticType::Selection, HapticType::HeavyImpact}));
}

TEST_F(VibrationManagerTest, UnregisteringLeavesEveryEvent) {
    // Vibration is switched on so that the saved flag cannot be the reason for the silence.
    Saved().SetIsVibrationOn(true);
    vibration->UnregisterEvents();
    RaiseEveryEvent();
    vibration->RegisterEvents();  // the fixture unregisters once more
    EXPECT_TRUE(eq::Haptics::played().empty());
}

}  // namespace
