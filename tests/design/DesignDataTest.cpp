/*
 * Checks that DesignData clones an asset on first access and keeps that copy, what it gives when
 * the asset does not load, and how the device rank is set and used. Tests that need their own JSON
 * write it before the first access, since the copy is made only once. The fixture resets the
 * registry before and after each test, so no copy passes from one test to the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "design/StoreSettings.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Plumkit.h"

namespace {

class DesignDataTest : public ::testing::Test {
protected:
    void SetUp() override { DesignData::ResetForTests(); }
    void TearDown() override {
        DesignData::ResetForTests();
        // The rank is not part of DesignData and outlives its reset. Later tests count on finding
        // it at HIGH_END again.
        eq::Plumkit::SetDeviceRank(eq::DeviceRank::HIGH_END);
    }
};

TEST_F(DesignDataTest, TheFirstAccessClonesTheAssetOnceAndKeepsTheCopy) {
    eq::test::TempResources resources;
    resources.Write("Settings/GameSettings.json", R"({"mainCohort": "Main", "gameSpeed": 1.5})");

    GameSettings& first = DesignData::Settings();
    EXPECT_EQ(first.mainCohort, "Main");
    // The same address comes back, so a reference taken early goes on seeing later changes.
    EXPECT_EQ(&DesignData::Settings(), &first);

    const GameSettings* asset = eq::Resources::Load<GameSettings>("Settings/GameSettings");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset, &first);
    // The edit is made through the reference and then looked for on the asset, which must still
    // hold the 1.5 from its file.
    first.gameSpeed = 0.5f;
    EXPECT_EQ(asset->gameSpeed, 1.5f) << "run-time changes stay on the working copy";

    // A changed file is not read again: the copy lasts for the run.
    resources.Write("Settings/GameSettings.json", R"({"mainCohort": "Other"})");
    EXPECT_EQ(DesignData::Settings().mainCohort, "Main");
    EXPECT_EQ(DesignData::Settings().gameSpeed, 0.5f);
}

TEST_F(DesignDataTest, AnAssetThatDoesNotLoadIsReportedAndReplacedByANewRecord) {
    eq::test::TempResources resources;
    resources.Write("Settings/StoreSettings.json", R"({"unlockCharacterCoins": "many"})");
    eq::test::LogCapture log;
    const StoreSettings& store = DesignData::StoreSettings();
    // One field of the wrong type makes the whole asset fail, and the 0 comes from the new record.
    // Two messages are expected below: the reader names the field, and DesignData names the asset
    // it replaced.
    EXPECT_EQ(store.unlockCharacterCoins, 0);
    EXPECT_TRUE(log.Contains("Settings/StoreSettings.json: /unlockCharacterCoins: expected an integer"));
    EXPECT_TRUE(log.Contains("DesignData: Settings/StoreSettings did not load; using a new record"));
    // Using one kind of settings loads no cohort, so this stays null until a cohort is loaded.
    EXPECT_EQ(DesignData::LoadedCohort(), nullptr);
}

TEST_F(DesignDataTest, OnlyHighEndDevicesGetTheFarClippingPlane) {
    GameSettings settings;
    settings.clippingPlaneAndroid = 300;
    settings.clippingPlaneAndroidLow = 120;
    struct Case {
        eq::DeviceRank rank;
        float plane;
    };
    // The plane is not graded by rank: MID_END gets the same 120 as the two ranks below it.
    for (const Case& c : {Case{eq::DeviceRank::VERY_LOW_END, 120}, Case{eq::DeviceRank::LOW_END, 120},
                          Case{eq::DeviceRank::MID_END, 120}, Case{eq::DeviceRank::HIGH_END, 300}}) {
        eq::Plumkit::SetDeviceRank(c.rank);
        EXPECT_EQ(settings.clippingPlane(), c.plane) << "rank " << static_cast<int>(c.rank);
    }
}

TEST_F(DesignDataTest, DeviceRanksAreTakenOnlyFromZeroToThree) {
    EXPECT_EQ(eq::Plumkit::GetDeviceRank(), eq::DeviceRank::HIGH_END) << "desktops rate as high-end";
    eq::test::LogCapture log;
    // Ranks can also be set by number, counted from zero at the lowest, so 2 is MID_END.
    EXPECT_TRUE(eq::Plumkit::SetDeviceRank(2));
    EXPECT_EQ(eq::Plumkit::GetDeviceRank(), eq::DeviceRank::MID_END);
    EXPECT_FALSE(eq::Plumkit::SetDeviceRank(4));
    EXPECT_FALSE(eq::Plumkit::SetDeviceRank(-1));
    // Refused numbers leave the last accepted rank in place instead of moving to the nearest valid
    // one, and each refusal logs one error.
    EXPECT_EQ(eq::Plumkit::GetDeviceRank(), eq::DeviceRank::MID_END);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(DesignDataTest, NewGameSettingsHaveTheirDocumentedDefaults) {
    // Built directly and not through DesignData, so that no value from a settings file can hide a
    // default.
    const GameSettings settings;
    EXPECT_TRUE(settings.showDebug);
    EXPECT_FALSE(settings.showFPS);
    EXPECT_FALSE(settings.HasNotch());
    EXPECT_EQ(settings.gameSpeed, 0);
    EXPECT_EQ(settings.iosLoadingScreenWaitTimeBelow7, 1);
    EXPECT_EQ(settings.androidLoadingScreenWaitTimeAbove7, 1);
}

}  // namespace
