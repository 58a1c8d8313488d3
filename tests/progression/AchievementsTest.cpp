/*
 * Plays achievements through game events and checks progress, stored values, unlocks and store
 * markers. Small functions return actions that set the fake play where needed and then send one
 * event; a parameterised test runs lists of them and compares the progress after each step. The
 * single tests cover what lies outside plain counting: first values, restarts, unlocks from
 * elsewhere, the cohort's switches and destruction. The catalogue is filled before Start, since
 * the manager is built from it there.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "progression/AchievementTestSupport.h"

namespace {

using Act = std::function<void(AchievementTest&)>;

Act LoadLevel(int index) {
    return [index](AchievementTest& t) {
        // The index counts from zero and the progress from one, so index 4 gives progress 5. It is
        // set first because the value has to be in place when the event arrives.
        t.play.levelIndex = index;
        AchievementTest::State().SendOnLevelLoad();
    };
}
Act Die() {
    return [](AchievementTest&) { AchievementTest::State().SendOnLevelDie(); };
}
Act Buy(CoinPrimaryType type) {
    return [type](AchievementTest&) { AchievementTest::PlayEvents().SendOnUnlockCoinPrimary(type); };
}
Act Win(int coins) {
    return [coins](AchievementTest& t) {
        t.play.runCoins = coins;
        // Cleared because an earlier CollectRv in the same case may have left it on.
        t.play.multiplyByRv = false;
        AchievementTest::State().SendOnLevelWin();
    };
}
// The win page's rewarded collect, which multiplies the run's coins.
Act CollectRv(int coins, int multiplier) {
    return [coins, multiplier](AchievementTest& t) {
        t.play.runCoins = coins;
        // With the flag on, the product is what meets the threshold: 60 coins with multiplier 2
        // count as 120 and pass 100.
        t.play.multiplyByRv = true;
        t.play.rvCollectMultiplier = multiplier;
        AchievementTest::PlayEvents().SendOnRvCollected();
    };
}
Act Skip() {
    return [](AchievementTest&) { AchievementTest::PlayEvents().SendOnSkipLevel(); };
}

struct Step {
    Act act;
    // The total expected after the act, not the amount the act adds.
    int progress;
};

struct CountingCase {
    std::string name;
    PrimaryAchivementDesign design;
    int startProgress;
    std::vector<Step> steps;
    // Index of the step at which it completes, -1 for never.
    int completesAt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const CountingCase& c, std::ostream* out) {
    *out << c.name;
}

class CountingTest : public AchievementTest, public testing::WithParamInterface<CountingCase> {};

TEST_P(CountingTest, CountsItsEventAndCompletesOnceAtTheTarget) {
    const CountingCase& c = GetParam();
    store.achPrimary = {c.design};
    std::vector<std::string> completions;
    PlayEvents().onPrimaryAchCompleted.Add(this, 0, [&](const PrimaryAchivementDesign& ach) {
        completions.push_back(ach.characterInfo.characterName);
    });
    AchievementManager& ach = Start();
    const std::string& name = c.design.characterInfo.characterName;
    EXPECT_EQ(ach.GetProgress(name), c.startProgress);

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i].act(*this);
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(ach.GetProgress(name), c.steps[i].progress);
        // Memory and storage must agree after each step. A missing key reads as 0, which suits the
        // kinds that store nothing until they count.
        EXPECT_EQ(eq::PlayerPrefs::GetInt("Ach_" + name), c.steps[i].progress);
        // The check for a negative completesAt comes first: any index is past -1, so without it
        // the case that never completes would be expected as done.
        const bool done = c.completesAt >= 0 && static_cast<int>(i) >= c.completesAt;
        // Still one in the steps after completion, so a further event must not complete the
        // achievement again.
        EXPECT_EQ(completions.size(), done ? 1u : 0u);
        EXPECT_EQ(Saved().IsCharacterUnlocked(name), done);
        EXPECT_EQ(ach.HasUnlockedAch, done);
    }
    // The handler refers to the local completions and sits on the shared ActionsController, which
    // the fixture does not reset, so it has to go before the test returns.
    PlayEvents().onPrimaryAchCompleted.Remove(this, 0);
}

const AchievementType kUnknownType = static_cast<AchievementType>(7);

// Steps after the target show that progress stops there: Climber reaches 10 at index 9 and stays
// at 10 when index 11 loads. Collector starts at 1, so two common purchases reach its target of 3.
// Banker needs 100 coins three times: 99 misses, 100 counts, 60 times 2 counts, 60 times 1 misses,
// and 250 completes it at step 4.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, CountingTest,
    testing::Values(
        // A new player is on level 1 before playing; level 10 completes a target of 10.
        CountingCase{"CompleteLevel",
                     CharacterAch("Climber", AchievementType::CompleteLevel, 10),
                     1,
                     {{LoadLevel(4), 5}, {LoadLevel(9), 10}, {LoadLevel(11), 10}},
                     1},
        CountingCase{"DieTimes",
                     CharacterAch("Faller", AchievementType::DieTimes, 3),
                     0,
                     {{Die(), 1}, {Die(), 2}, {Die(), 3}, {Die(), 3}},
                     2},
        // Only common characters count; the kind starts at one.
        CountingCase{"UnlockAllCoinSkins",
                     CharacterAch("Collector", AchievementType::UnlockAllCoinSkins, 3),
                     1,
                     {{Buy(CoinPrimaryType::Rare), 1},
                      {Buy(CoinPrimaryType::Legendary), 1},
                      {Buy(CoinPrimaryType::Common), 2},
                      {Buy(CoinPrimaryType::Common), 3}},
                     3},
        // A win counts at the threshold, and a rewarded collect counts again with the multiplied coins.
        CountingCase{
            "FinishLevelOverCoin",
            CharacterAch("Banker", AchievementType::FinishLevelOverCoin, 3, 100),
            0,
            {{Win(99), 0}, {Win(100), 1}, {CollectRv(60, 2), 2}, {CollectRv(60, 1), 2}, {Win(250), 3}},
            4},
        CountingCase{"SkipLevel",
                     CharacterAch("Shortcut", AchievementType::SkipLevel, 2),
                     0,
                     {{Skip(), 1}, {Die(), 1}, {Skip(), 2}, {Skip(), 2}},
                     2},
        CountingCase{"UnknownKindNeverCounts",
                     CharacterAch("Inert", kUnknownType, 1),
                     0,
                     {{LoadLevel(5), 0}, {Die(), 0}, {Skip(), 0}, {Win(1000), 0}},
                     -1}),
    [](const testing::TestParamInfo<CountingCase>& param) { return param.param.name; });

// The kinds that start at one store it at once; the others store nothing until they count.
TEST_F(AchievementTest, FirstProgressIsStoredOnlyForTheKindsThatStartAtOne) {
    store.achPrimary = {CharacterAch("Climber", AchievementType::CompleteLevel, 10),
                        CharacterAch("Collector", AchievementType::UnlockAllCoinSkins, 4),
                        CharacterAch("Faller", AchievementType::DieTimes, 3)};
    Start();
    // The default of -1 tells a missing key from a stored value; reading with the usual default of
    // 0 would not show whether Faller had been stored.
    EXPECT_EQ(eq::PlayerPrefs::GetInt("Ach_Climber", -1), 1);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("Ach_Collector", -1), 1);
    EXPECT_FALSE(eq::PlayerPrefs::HasKey("Ach_Faller"));
}

TEST_F(AchievementTest, ProgressAndUnlocksComeBackAfterARestart) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 2),
                        CharacterAch("Shortcut", AchievementType::SkipLevel, 3),
                        CharacterAch("Climber", AchievementType::CompleteLevel, 10)};
    // A saved 0 is a saved value: the level kind does not start again at one.
    eq::PlayerPrefs::SetInt("Ach_Climber", 0);
    Start();
    // Two deaths reach the target of 2, so Faller is complete before the restart while Shortcut
    // and Climber are still open.
    Die()(*this);
    Die()(*this);
    Skip()(*this);
    ASSERT_TRUE(Saved().IsCharacterUnlocked("Faller"));

    AchievementManager& again = StartAgain();
    EXPECT_EQ(again.GetProgress("Faller"), 2);
    EXPECT_EQ(again.GetProgress("Shortcut"), 1);
    EXPECT_EQ(again.GetProgress("Climber"), 0);
    EXPECT_TRUE(Saved().IsCharacterUnlocked("Faller"));
    EXPECT_FALSE(again.HasUnlockedAch) << "the marker is not saved";
    // A completed achievement listens to nothing after the restart.
    Die()(*this);
    EXPECT_EQ(again.GetProgress("Faller"), 2);
    Skip()(*this);
    EXPECT_EQ(again.GetProgress("Shortcut"), 2);
}

// The character store's rewarded unlock completes the achievement without its event.
TEST_F(AchievementTest, ACharacterUnlockedOtherwiseStopsItsAchievement) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 3)};
    AchievementManager& ach = Start();
    Die()(*this);
    // Unlocked at one death of three. The two deaths that follow would reach the target if the
    // achievement still listened.
    Saved().UnlockCharacter("Faller");
    Die()(*this);
    Die()(*this);
    EXPECT_EQ(ach.GetProgress("Faller"), 1);
    EXPECT_FALSE(ach.HasUnlockedAch);
}

TEST_F(AchievementTest, LookupsByNameAnswerZeroForANameThatIsNoAchievement) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 4)};
    AchievementManager& ach = Start();
    Die()(*this);
    EXPECT_EQ(ach.GetProgress("Faller"), 1);
    EXPECT_FLOAT_EQ(ach.GetFloatProgress("Faller"), 0.25f);
    EXPECT_EQ(ach.GetProgress("Nobody"), 0);
    EXPECT_EQ(ach.GetFloatProgress("Nobody"), 0.0f);

    EXPECT_FALSE(ach.IsSelectedChInAch());
    Saved().SetSelectedCharacter("Faller");
    EXPECT_TRUE(ach.IsSelectedChInAch());
}

TEST_F(AchievementTest, TheCohortsSwitchesLeaveEitherListEmpty) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 1)};
    store.itemStore = {PoleAch("Wood", 2)};
    AchievementManager& ach = Start(false, false);
    EXPECT_TRUE(ach.achievements.empty());
    EXPECT_TRUE(ach.poleAchievement.empty());
    // Index 5 is level 6, past the pole's level 2, so the win below would unlock Wood if the pole
    // list were filled.
    play.levelIndex = 5;
    Die()(*this);
    State().SendOnLevelWin();
    EXPECT_FALSE(Saved().IsCharacterUnlocked("Faller"));
    EXPECT_FALSE(Saved().IsPoleUnlocked("Wood"));
}

TEST_F(AchievementTest, TheStoreMarkersTurnOnAtAnUnlockAndOffWhenTheStoreIsVisited) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 1)};
    store.itemStore = {PoleAch("Wood", 1)};
    AchievementManager& ach = Start();
    EXPECT_FALSE(ach.HasUnlockedAch || ach.ShowPoleStorePlus);

    Die()(*this);
    EXPECT_TRUE(ach.HasUnlockedAch);
    PlayEvents().SendOnPrimaryAchStoreButtonPreesed();
    EXPECT_FALSE(ach.HasUnlockedAch);

    // The index is still 0, which is level 1, the pole's own level, so this win unlocks it.
    State().SendOnLevelWin();
    EXPECT_TRUE(ach.ShowPoleStorePlus);
    PlayEvents().SendOnAchSecondaryStorePressed();
    EXPECT_FALSE(ach.ShowPoleStorePlus);
}

// A destroyed manager leaves every event it and its achievements listened to.
TEST_F(AchievementTest, ADestroyedManagerListensToNothing) {
    store.achPrimary = {CharacterAch("Faller", AchievementType::DieTimes, 1),
                        CharacterAch("Banker", AchievementType::FinishLevelOverCoin, 1, 0)};
    store.itemStore = {PoleAch("Wood", 1)};
    Start();
    const std::size_t dieBefore = State().onLevelDie.Count();
    context.scene.Destroy(manager->gameObject());
    context.Frames(1);
    // Cleared so that the fixture's destructor does not destroy the manager a second time.
    manager = nullptr;
    // Compared with the earlier count instead of zero, so other listeners do not matter. The
    // difference is one because, of the two achievements, just the one counting deaths listens
    // here.
    EXPECT_EQ(State().onLevelDie.Count(), dieBefore - 1);
    Die()(*this);
    State().SendOnLevelWin();
    PlayEvents().SendOnRvCollected();
    // Sent by hand as well, so that a handler left on this event would unlock Wood even if the win
    // reached nobody.
    PlayEvents().SendOnAchSecondaryCompleted(PoleAch("Wood", 1));
    EXPECT_FALSE(Saved().IsCharacterUnlocked("Faller"));
    EXPECT_FALSE(Saved().IsPoleUnlocked("Wood"));
}

}  // namespace
