/*
 * Checks the arithmetic and the copy rules of single design records: values that grow with level
 * or speed, upgrade tracks, tab indexes, remote values, camera moves and cohort names. The records
 * are filled directly or from inline JSON text. The tests share no records, so their order does
 * not matter.
 */
#include <string>

#include <gtest/gtest.h>

#include "design/CameraDesign.h"
#include "design/CohortDesign.h"
#include "design/Incrementals.h"
#include "design/ProtoInfos.h"
#include "design/UISettings.h"
#include "engine/assets/Json.h"

namespace {

TEST(ProtoInfos, JumpForceAndBendDurationGrowWithTheLevelAndStayInRange) {
    const ProtoInfos proto;  // levels 1..3, jumps 100..300, bends 0.2..0.4 s
    struct Case {
        int level;
        float jumpForce;
        float bendDuration;
    };
    // The level is placed linearly between 1 and playerLevels. Level 2 of 3 is halfway: 100 + 0.5
    // * 200 = 200 and 0.2 + 0.5 * 0.2 = 0.3. Levels outside the range answer like the nearest end,
    // so 7 acts as 3, and 0 and -4 act as 1.
    for (const Case& c : {Case{1, 100, 0.2f}, Case{2, 200, 0.3f}, Case{3, 300, 0.4f}, Case{7, 300, 0.4f},
                          Case{0, 100, 0.2f}, Case{-4, 100, 0.2f}}) {
        EXPECT_FLOAT_EQ(proto.GetJumpForce(c.level), c.jumpForce) << "level " << c.level;
        EXPECT_FLOAT_EQ(proto.GetBendDuration(c.level), c.bendDuration) << "level " << c.level;
    }
}

TEST(ProtoInfos, ASingleCharacterLevelJumpsLikeLevelOne) {
    ProtoInfos proto;
    // With one level the first and the last coincide, so there is no range to take a fraction of.
    // The minimum is expected, even for level 5.
    proto.playerLevels = 1;
    EXPECT_FLOAT_EQ(proto.GetJumpForce(1), 100);
    EXPECT_FLOAT_EQ(proto.GetBendDuration(5), 0.2f);
}

TEST(ProtoInfos, LandingResponseFollowsTheSpeedBetweenTheTwoReferences) {
    ProtoInfos proto;
    // Each setting holds the reference speed, the up force and the offset, in that order.
    proto.minLandSetting = {2, 1, -0.1f};
    proto.maxLandSetting = {12, 4, -0.3f};
    struct Case {
        float velocity;
        float upForce;
        float offset;
    };
    // Speed 7 is (7 - 2) / (12 - 2) = 0.5 of the way, which gives 1 + 0.5 * 3 = 2.5 for the force
    // and -0.2 for the offset. Speeds outside 2 to 12 take the nearer setting.
    for (const Case& c : {Case{0, 1, -0.1f}, Case{2, 1, -0.1f}, Case{7, 2.5f, -0.2f}, Case{12, 4, -0.3f},
                          Case{40, 4, -0.3f}}) {
        EXPECT_FLOAT_EQ(proto.GetLandUpForce(c.velocity), c.upForce) << "speed " << c.velocity;
        EXPECT_FLOAT_EQ(proto.GetLandOffset(c.velocity), c.offset) << "speed " << c.velocity;
    }
    // Equal references leave no range: every landing answers like the slow one.
    proto.maxLandSetting.charVelocityReference = 2;
    EXPECT_FLOAT_EQ(proto.GetLandUpForce(9), 1);
}

TEST(Incrementals, UpgradeLevelsPastTheTrackEarnLikeTheLastAndCostNothing) {
    Incrementals incrementals;
    // Each entry pairs the coins per hour with an upgrade cost. Levels index the track from zero,
    // so these are levels 0 to 2 and the maximum level, 3, already lies past the last entry.
    incrementals.idleCoins = {{10, 0}, {20, 100}, {35, 250}};
    EXPECT_EQ(incrementals.maxOfflineEarningsLevel(), 3);
    EXPECT_EQ(incrementals.GetCoinsPerHour(0), 10);
    EXPECT_EQ(incrementals.GetCoinsPerHour(2), 35);
    EXPECT_EQ(incrementals.GetCoinsPerHour(7), 35);
    EXPECT_EQ(incrementals.GetUpgradeCost(1), 100);
    EXPECT_EQ(incrementals.GetUpgradeCost(2), 250);
    // Past the end the two lookups differ: earnings stay at the last entry's 35, while the cost
    // drops to 0 instead of repeating 250.
    EXPECT_EQ(incrementals.GetUpgradeCost(3), 0);

    CohortDesign cohort;
    cohort.incrementals = incrementals;
    // The cohort passes both questions on to its incrementals, so the same limits hold there.
    EXPECT_EQ(cohort.GetCoinsPerHour(9), 35);
    EXPECT_EQ(cohort.GetUpgradeCost(9), 0);

    // No track at all pays nothing rather than reading past the list.
    EXPECT_EQ(Incrementals{}.GetCoinsPerHour(0), 0);
}

TEST(UISettings, TabIndexesAreStoredFromOneAndHandedOutFromZero) {
    UISettings ui;
    EXPECT_EQ(ui.MainPageTabIndex(), 0);
    EXPECT_EQ(ui.SecondaryStorePageTabIndex(), 0);
    // ReadJsonText returns the list of errors, so an empty result means the text was read in full.
    ASSERT_TRUE(
        eq::ReadJsonText(R"({"levelWinPageTabIndex": 3, "storePageTabIndex": 2})", ui, "ui.json").empty());
    EXPECT_EQ(ui.LevelWinPageTabIndex(), 2);
    EXPECT_EQ(ui.StorePageTabIndex(), 1);
    // This index is not in the text above. It must still come out as 0, not as -1.
    EXPECT_EQ(ui.InGamePageTabIndex(), 0);
}

TEST(RemoteSettings, OnlyTheChosenValuesAreCopied) {
    UISettings remoteUi;
    ASSERT_TRUE(eq::ReadJsonText(R"({"levelWinPageTabIndex": 2, "storePageTabIndex": 3,
                                     "enablePrimaryStore": true, "maxBalloonsToPop": 9,
                                     "levelWinShowContinueButtonDelay": 4, "SkinProgressionSteps": 6,
                                     "enablePrimaryAchievementStore": true,
                                     "enableSecondaryAchievementStore": true})",
                                 remoteUi, "remote.json")
                    .empty());
    UISettings ui;
    ui.ReplaceRemoteSettings(remoteUi);
    EXPECT_EQ(ui.LevelWinPageTabIndex(), 1);
    EXPECT_TRUE(ui.enablePrimaryStore);
    EXPECT_EQ(ui.levelWinShowContinueButtonDelay, 4);
    EXPECT_EQ(ui.SkinProgressionSteps, 6);
    EXPECT_TRUE(ui.enablePrimaryAchievementStore);
    EXPECT_TRUE(ui.enableSecondaryAchievementStore);
    // The remote text sets this value and the next one only so that a wrong copy would show: they
    // would read 2 and 9.
    EXPECT_EQ(ui.StorePageTabIndex(), 0) << "not a remote value";
    EXPECT_EQ(ui.maxBalloonsToPop, 0) << "not a remote value";

    CoreDesign core{"Main", "Main", "Follow", "DefaultVibration", "NoAi", true, 5};
    CoreDesign remoteCore;
    remoteCore.levelSettingsName = "Other";
    // Nothing changes in this first pass, since levelSettingsName is not a remote value. The
    // second pass brings an art name, and that one is taken.
    core.ReplaceRemoteSettings(remoteCore);
    EXPECT_EQ(core.artSettingsName, "Main") << "an empty remote name keeps ours";
    EXPECT_EQ(core.levelSettingsName, "Main");
    remoteCore.artSettingsName = "Calm";
    core.ReplaceRemoteSettings(remoteCore);
    EXPECT_EQ(core.artSettingsName, "Calm");

    FinishSettings finish{FinishTypes::FinishType1, 1.5f, 2, 3};
    // Only the last value, the multiplier, may come across, from 3 to 5. The nines mark what has
    // to stay behind.
    finish.ReplaceRemoteSettings({FinishTypes::FinishType1, 9, 9, 5});
    EXPECT_EQ(finish.rvCollectMultiplier, 5);
    EXPECT_EQ(finish.winPageDelay, 2);

    SpeedSettings speed{1, 10, 8, 1, {}};
    // Only the third value, the level speed, is taken over. The end level and acceleration time
    // keep their own 10 and 1.
    speed.ReplaceRemoteSettings({20, 30, 11, 3, {}});
    EXPECT_EQ(speed.levelSpeed, 11);
    EXPECT_EQ(speed.endLevel, 10);
    EXPECT_EQ(speed.accTime, 1);
}

TEST(CameraIncrementAnim, ACopyCanReverseTheMoveAndIsNeverEnabled) {
    CameraIncrementAnim move;
    move.enableAnim = true;
    move.useAsFixedOffset = true;
    move.animDelay = 0.25f;
    move.animTime = 1.5f;
    move.animCurve = eq::AnimationCurve::Linear(0, 0, 1, 1);
    move.incrementPosition = {1, -2, 3};
    move.incrementRotation = {10, 0, -5};

    for (bool inverse : {false, true}) {
        // The copy is switched off although its source is enabled, while the timing, the curve and
        // the offset flag carry over. Inverse negates both increments: (1, -2, 3) becomes (-1, 2,
        // -3).
        const CameraIncrementAnim copy(move, inverse);
        const float sign = inverse ? -1.0f : 1.0f;
        EXPECT_FALSE(copy.enableAnim);
        EXPECT_TRUE(copy.useAsFixedOffset);
        EXPECT_EQ(copy.animDelay, 0.25f);
        EXPECT_EQ(copy.animTime, 1.5f);
        EXPECT_EQ(copy.animCurve.length(), 2);
        EXPECT_EQ(copy.incrementPosition, sign * move.incrementPosition);
        EXPECT_EQ(copy.incrementRotation, sign * move.incrementRotation);
    }
}

TEST(CohortName, IsTheAssetNameUpToItsFirstParenthesis) {
    struct Case {
        const char* assetName;
        const char* cohortName;
    };
    // The cut is at the first parenthesis, not at a "(Clone)" ending, so "Spline(A)(Clone)" gives
    // "Spline". A name that begins with a parenthesis gives an empty cohort name.
    for (const Case& c : {Case{"Main", "Main"}, Case{"Main(Clone)", "Main"},
                          Case{"Spline(A)(Clone)", "Spline"}, Case{"(Clone)", ""}, Case{"", ""}}) {
        CohortDesign cohort;
        cohort.name = c.assetName;
        EXPECT_EQ(cohort.CohortName(), c.cohortName) << c.assetName;
    }
}

}  // namespace
