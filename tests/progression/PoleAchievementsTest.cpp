#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "progression/AchievementTestSupport.h"

namespace {

struct PoleProgressCase {
    std::string name;
    std::vector<SecondaryAchivementDesign> poles;
    std::vector<std::string> unlocked;
    int levelIndex;
    float progress;    // NaN for undefined
    std::string next;  // "" when none is set
};

void PrintTo(const PoleProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class PoleProgressTest : public AchievementTest, public testing::WithParamInterface<PoleProgressCase> {};

TEST_P(PoleProgressTest, MeasuresTheWayFromTheLastPoleToTheNext) {
    const PoleProgressCase& c = GetParam();
    store.itemStore = c.poles;
    for (const std::string& pole : c.unlocked) eq::PlayerPrefs::SetString(pole, "1");
    AchievementManager& ach = Start();
    play.levelIndex = c.levelIndex;
    const float progress = ach.GetPoleProgress();
    if (std::isnan(c.progress))
        EXPECT_TRUE(std::isnan(progress));
    else
        EXPECT_FLOAT_EQ(progress, c.progress);
    EXPECT_EQ(ach.nextUnlockedAch ? ach.nextUnlockedAch->poleName : "", c.next);
}

const float kNaN = std::nanf("");
const float kInfinity = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Cases, PoleProgressTest,
    testing::Values(
        // Poles at 5 and 12: on level 3 (index 2) a quarter of the way to the first...
        PoleProgressCase{
            "QuarterToTheFirst", {PoleAch("Wood", 5), PoleAch("Gold", 12)}, {}, 2, 0.25f, "Wood"},
        // ...and on level 8 (index 7), with the first unlocked, 2/7 of the way to the second.
        PoleProgressCase{"TwoSeventhsToTheSecond",
                         {PoleAch("Wood", 5), PoleAch("Gold", 12)},
                         {"Wood"},
                         7,
                         2.0f / 7.0f,
                         "Gold"},
        // The catalogue's order does not matter; the levels do.
        PoleProgressCase{"OrderedByLevel", {PoleAch("Gold", 12), PoleAch("Wood", 5)}, {}, 2, 0.25f, "Wood"},
        // Not clamped: past the level while still locked.
        PoleProgressCase{"NotClamped", {PoleAch("Wood", 5)}, {}, 9, 2.0f, "Wood"},
        PoleProgressCase{
            "AllUnlocked", {PoleAch("Wood", 5), PoleAch("Gold", 12)}, {"Wood", "Gold"}, 20, 0, ""},
        PoleProgressCase{"NoPoles", {}, {}, 3, 0, ""},
        PoleProgressCase{"NoLevel", {PoleAch("Wood", 0)}, {}, 3, 0, "Wood"},
        PoleProgressCase{"FirstPoleAtLevelOne", {PoleAch("Wood", 1)}, {}, 3, kInfinity, "Wood"},
        PoleProgressCase{
            "TwoPolesAtOneLevel", {PoleAch("Wood", 5), PoleAch("Gold", 5)}, {"Wood"}, 6, kInfinity, "Gold"},
        PoleProgressCase{"NoWayAndNoDistance", {PoleAch("Wood", 1)}, {}, 1, kNaN, "Wood"}),
    [](const testing::TestParamInfo<PoleProgressCase>& param) { return param.param.name; });

class PolePopupTest : public AchievementTest {
protected:
    PolePopupTest() { store.itemStore = {PoleAch("Wood", 5), PoleAch("Gold", 12)}; }

    void WinLevel(int index) {
        play.levelIndex = index;
        State().SendOnLevelWin();
    }
    void SkipLevel(int index) {
        play.levelIndex = index;
        PlayEvents().SendOnSkipLevel();
    }
    // As the next main page would show it: after the win the next level is loaded.
    std::string PopupOnLevel(int index) {
        play.levelIndex = index;
        const std::optional<SecondaryAchivementDesign> pole = manager->PolePopupToShow();
        return pole ? pole->poleName : "none";
    }
    void ClosePopup() { PlayEvents().SendOnSecondaryAchPopupClosed(); }
};

TEST_F(PolePopupTest, AFreshStartShowsNoPopupUntilALevelIsWon) {
    play.popupAfter = 0;
    Start();
    EXPECT_EQ(PopupOnLevel(3), "none");
    WinLevel(3);
    EXPECT_EQ(PopupOnLevel(4), "Wood");
}

TEST_F(PolePopupTest, WinningThePolesLevelUnlocksItAndShowsItOnce) {
    AchievementManager& ach = Start();
    WinLevel(4);  // display number 5
    EXPECT_TRUE(Saved().IsPoleUnlocked("Wood"));
    EXPECT_EQ(eq::PlayerPrefs::GetString("Wood"), "1");
    EXPECT_TRUE(ach.HasPoleUnlockedAch && ach.ShowPoleStorePlus);
    EXPECT_EQ(PopupOnLevel(5), "Wood");
    EXPECT_EQ(ach.nextUnlockedAch->poleName, "Gold") << "the progress is still measured";
    ClosePopup();
    EXPECT_FALSE(ach.HasPoleUnlockedAch);
    EXPECT_FALSE(ach.preUnlockedAch);
    EXPECT_EQ(PopupOnLevel(5), "none") << "once per completed level";
    EXPECT_TRUE(ach.ShowPoleStorePlus) << "until the pole store button is pressed";
}

TEST_F(PolePopupTest, ThePreviewWaitsForTheCohortsThreshold) {
    play.popupAfter = 0.5f;
    Start();
    WinLevel(1);
    EXPECT_EQ(PopupOnLevel(2), "none") << "(2 - 1) / 4 is a quarter";
    WinLevel(2);
    EXPECT_EQ(PopupOnLevel(3), "Wood") << "(3 - 1) / 4 is a half";
    ClosePopup();
    EXPECT_EQ(PopupOnLevel(3), "none");
}

// A skipped level counts like a won one, with the number of the level skipped.
TEST_F(PolePopupTest, SkippingThePolesLevelUnlocksItToo) {
    play.popupAfter = 100;
    AchievementManager& ach = Start();
    SkipLevel(3);
    EXPECT_FALSE(Saved().IsPoleUnlocked("Wood"));
    EXPECT_EQ(PopupOnLevel(4), "none");
    SkipLevel(4);
    EXPECT_TRUE(Saved().IsPoleUnlocked("Wood"));
    EXPECT_EQ(PopupOnLevel(5), "Wood");
    EXPECT_EQ(ach.preUnlockedAch->poleName, "Wood");
}

// A jump past both poles' levels (the debug level choice) unlocks both; the popup shows the last.
TEST_F(PolePopupTest, PolesCompletingTogetherEachUnlockAndThePopupShowsTheLast) {
    AchievementManager& ach = Start();
    WinLevel(30);
    EXPECT_TRUE(Saved().IsPoleUnlocked("Wood") && Saved().IsPoleUnlocked("Gold"));
    EXPECT_EQ(PopupOnLevel(31), "Gold");
    EXPECT_EQ(ach.GetPoleProgress(), 0.0f);
}

// Two poles at one level: with the first unlocked, standing on that level leaves 0 / 0 to go.
TEST_F(PolePopupTest, AnUndefinedProgressShowsNoPreview) {
    store.itemStore = {PoleAch("Wood", 5), PoleAch("Gold", 5)};
    eq::PlayerPrefs::SetString("Wood", "1");
    play.popupAfter = 0;
    Start();
    WinLevel(2);
    EXPECT_EQ(PopupOnLevel(5), "none") << "0 / 0";
    EXPECT_EQ(PopupOnLevel(6), "Gold") << "1 / 0 is past any threshold";
}

TEST_F(PolePopupTest, UnlockedPolesStayUnlockedAndTheFlagsStartAfreshAfterARestart) {
    Start();
    WinLevel(4);
    AchievementManager& again = StartAgain();
    EXPECT_TRUE(Saved().IsPoleUnlocked("Wood"));
    EXPECT_FALSE(again.HasPoleUnlockedAch || again.ShowPoleStorePlus);
    EXPECT_EQ(PopupOnLevel(5), "none");
    play.levelIndex = 11;
    EXPECT_FLOAT_EQ(again.GetPoleProgress(), 6.0f / 7.0f);
}

}  // namespace
