/*
 * Checks how saved progress is loaded from the preference store, written back, defaulted and
 * reset. A SavedData instance loads the store when it is first asked for after a reset, so tests
 * write raw keys first and then fetch it, or reset it to act out a new run. Clock, unlock
 * catalogue and log sink are replaced by the fixture, which makes time, names and warnings
 * controllable. Assertions look both at the instance and at the raw store, because a value read as
 * a default must not overwrite what is saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "core/TickClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using eq::PlayerPrefs;
using Entry = PlayerPrefs::Entry;
using Type = PlayerPrefs::Entry::Type;
using Names = std::vector<std::string>;

constexpr std::int64_t kNow = 638'448'912'000'000'000;  // 2024-03-01 12:00
constexpr std::int64_t kMinute = TickClock::kTicksPerHour / 60;

// Each test starts from an empty store, a fixed clock and a rebuilt instance.
class SavedDataTest : public testing::Test {
protected:
    // The store, clock and catalogue are set before the reset, so the next instance is built from
    // them.
    void SetUp() override {
        // Keeps warnings for the tests to count and drops the other levels. The sink it replaces
        // is held for TearDown.
        previousSink = eq::Log::SetSink([this](eq::LogLevel level, std::string_view line) {
            if (level == eq::LogLevel::Warning) warnings.emplace_back(line);
        });
        PlayerPrefs::DeleteAll();
        TickClock::SetClockForTests([this] { return now; });
        SavedData::SetUnlockCatalogueSource([] {
            // "Twice" is listed twice on purpose, to show what a repeated catalogue name does to
            // the unlock list.
            return UnlockCatalogue{.characters = {"Bob", "Ann", "Twice", "Knight", "Twice"},
                                   .poles = {"Wood", "Gold"}};
        });
        SavedData::ResetForTests();
    }
    // The clock and sink lambdas point into this fixture, so both must be replaced before it is
    // destroyed.
    void TearDown() override {
        SavedData::ResetForTests();
        SavedData::SetUnlockCatalogueSource(nullptr);
        TickClock::SetClockForTests(nullptr);
        PlayerPrefs::DeleteAll();
        eq::Log::SetSink(std::move(previousSink));
    }
    // The first call after a reset builds the instance and loads the store, so keys meant to be
    // found must be written before it. Fetch the reference again after each reset.
    static SavedData& Saved() { return *SavedData::Instance(); }

    // The clock reads this on every call, so assigning it moves time at once.
    std::int64_t now = kNow;
    std::vector<std::string> warnings;
    eq::Log::Sink previousSink;
};

TEST_F(SavedDataTest, FirstStartStoresEveryDefault) {
    SavedData& saved = Saved();
    // The list is exact, so a new saved key or a changed default has to be entered here. Booleans
    // are stored as text, and there is no LastPause entry before the first pause.
    EXPECT_EQ(PlayerPrefs::All(), (std::vector<Entry>{
                                      {"BestScore", Type::Int, "0"},
                                      {"CurrentLevelIndex", Type::Int, "0"},
                                      {"CurrentScore", Type::Int, "0"},
                                      {"ForceDebugCohort", Type::String, "False"},
                                      {"IdleCoinsLevel", Type::Int, "-1"},
                                      {"IsSoundOn", Type::String, "True"},
                                      {"IsVibrationOn", Type::String, "False"},
                                      {"PowerPoleLevel", Type::Int, "-1"},
                                      {"Quenfold_Cohort", Type::String, ""},
                                      {"SelectedCharacter", Type::String, ""},
                                      {"SelectedPole", Type::String, ""},
                                      {"SoftCurrency", Type::Int, "0"},
                                  }));
    EXPECT_EQ(saved.IdleCoinsLevel(), -1);
    EXPECT_TRUE(saved.IsSoundOn());
    EXPECT_FALSE(saved.IsVibrationOn());
    EXPECT_FALSE(saved.DidOfflineStarted());
    EXPECT_TRUE(saved.UnlockedCharacters().empty());
    EXPECT_TRUE(saved.UnlockPoles().empty());
    EXPECT_FALSE(saved.debugHideCharacter || saved.debugTrackFinger || saved.enableFakeAds);
    EXPECT_EQ(saved.debugCameraHexColor, "");
}

TEST_F(SavedDataTest, SettersWriteAtOnceAndANewRunReadsThemBack) {
    SavedData& saved = Saved();
    saved.SetCohortName("Spline");
    saved.SetCurrentLevelIndex(12);
    saved.SetBestScore(340);
    saved.SetCurrentScore(120);
    saved.SetSoftCurrency(999);
    saved.SetIdleCoinsLevel(2);
    saved.SetPowerPoleLevel(4);
    saved.SetIsVibrationOn(true);
    saved.SetIsSoundOn(false);
    saved.SetForceDebugCohort(true);
    saved.SetSelectedCharacter("Ann");
    saved.SetSelectedPole("Gold");
    // One tick off the round value: a double is too coarse at this size and would lose the
    // difference.
    saved.SetLastPause(kNow - 1);
    EXPECT_EQ(PlayerPrefs::GetString("IsSoundOn"), "False");
    EXPECT_EQ(PlayerPrefs::GetString("IsVibrationOn"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("LastPause"), "638448911999999999");
    EXPECT_EQ(PlayerPrefs::GetInt("SoftCurrency"), 999);

    // Drops the values in memory, so everything read below has come from the store.
    SavedData::ResetForTests();
    SavedData& next = Saved();
    EXPECT_EQ(next.CohortName(), "Spline");
    EXPECT_EQ(next.CurrentLevelIndex(), 12);
    EXPECT_EQ(next.BestScore(), 340);
    EXPECT_EQ(next.CurrentScore(), 120);
    EXPECT_EQ(next.SoftCurrency(), 999);
    EXPECT_EQ(next.IdleCoinsLevel(), 2);
    EXPECT_EQ(next.PowerPoleLevel(), 4);
    EXPECT_TRUE(next.IsVibrationOn());
    EXPECT_FALSE(next.IsSoundOn());
    EXPECT_TRUE(next.ForceDebugCohort());
    EXPECT_EQ(next.SelectedCharacter(), "Ann");
    EXPECT_EQ(next.SelectedPole(), "Gold");
    EXPECT_EQ(next.LastPause(), kNow - 1);
}

TEST_F(SavedDataTest, BooleansIgnoreLetterCaseAndOtherTextsReadAsTheDefaultUntouched) {
    struct Case {
        std::string text;
        bool sound;  // the default is true
        bool warned;
    };
    // The default is true, so an unrecognised text shows up as true with a warning. "False " is
    // among them because the trailing space is not trimmed.
    for (const Case& c :
         {Case{"true", true, false}, Case{"FALSE", false, false}, Case{"fAlSe", false, false},
          Case{"yes", true, true}, Case{"0", true, true}, Case{"", true, true}, Case{"False ", true, true}}) {
        PlayerPrefs::SetString("IsSoundOn", c.text);
        SavedData::ResetForTests();
        // Cleared between the reset and the first Saved(), so that only the warnings from loading
        // this text are counted.
        warnings.clear();
        EXPECT_EQ(Saved().IsSoundOn(), c.sound) << '"' << c.text << '"';
        EXPECT_EQ(PlayerPrefs::GetString("IsSoundOn"), c.text) << "nothing saved is rewritten";
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << '"' << c.text << '"';
    }
}

TEST_F(SavedDataTest, GetSafeStoresOnlyMissingKeysAndKeepsValuesOfTheOtherKind) {
    EXPECT_EQ(SavedData::GetSafeInt("Number", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Number"), 5);
    // The default of 8 is ignored, because the first call has already stored 5.
    EXPECT_EQ(SavedData::GetSafeInt("Number", 8), 5);
    EXPECT_EQ(SavedData::GetSafeString("Text", "a"), "a");
    EXPECT_EQ(SavedData::GetSafeString("Text", "b"), "a");
    EXPECT_FALSE(SavedData::GetSafeBool("Flag", false));
    EXPECT_EQ(PlayerPrefs::GetString("Flag"), "False");

    // A text where a number belongs (or the reverse) reads as the default and stays as it was.
    PlayerPrefs::SetString("CurrentLevelIndex", "seven");
    // The reverse mismatch, a number where a text belongs. Both keys are written before Saved() is
    // first called, since that is when they are read.
    PlayerPrefs::SetInt("SelectedPole", 3);
    SavedData& saved = Saved();
    EXPECT_EQ(saved.CurrentLevelIndex(), 0);
    EXPECT_EQ(saved.SelectedPole(), "");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevelIndex"), "seven");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedPole"), 3);
}

TEST_F(SavedDataTest, PassedHoursCountsWholeHoursSinceTheLastPause) {
    SavedData& saved = Saved();
    now = kNow + 100 * TickClock::kTicksPerHour;
    EXPECT_EQ(saved.PassedHours(), 0) << "offline earnings have not started";
    // The instance was built 100 hours earlier on this clock, so without a saved pause the value
    // is taken at the time of the call.
    EXPECT_EQ(saved.LastPause(), now) << "before the first pause it reads as now";

    saved.SetLastPause(kNow);
    EXPECT_TRUE(saved.DidOfflineStarted());
    struct Case {
        std::int64_t elapsed;
        int hours;
    };
    // Division truncates toward zero: one tick short of an hour gives 0, 119 minutes give 1. A
    // clock set back gives a negative count, -90 minutes being -1 and not -2.
    for (const Case& c : {Case{0, 0}, Case{59 * kMinute, 0}, Case{60 * kMinute, 1}, Case{60 * kMinute - 1, 0},
                          Case{119 * kMinute, 1}, Case{25 * 60 * kMinute, 25}, Case{-90 * kMinute, -1}}) {
        now = kNow + c.elapsed;
        EXPECT_EQ(saved.PassedHours(), c.hours) << c.elapsed / kMinute << " minutes";
    }
}

TEST_F(SavedDataTest, AnUnreadableLastPauseMeasuresFromNowAndIsKept) {
    // Covers words, a trailing space and a number of twenty digits, which exceeds the 64-bit
    // range.
    for (const std::string text : {"soon", "", "12 ", "99999999999999999999"}) {
        PlayerPrefs::SetString("LastPause", text);
        SavedData::ResetForTests();
        // The previous round left the clock three hours ahead, and loading takes its substitute
        // pause from this time.
        now = kNow;
        warnings.clear();
        SavedData& saved = Saved();
        EXPECT_EQ(warnings.size(), 1u) << text;
        now = kNow + 3 * TickClock::kTicksPerHour;
        EXPECT_TRUE(saved.DidOfflineStarted()) << text;
        // The substitute is fixed at loading and does not move with the clock, so three hours
        // later it counts 3 hours. The saved text itself stays.
        EXPECT_EQ(saved.LastPause(), kNow) << text;
        EXPECT_EQ(saved.PassedHours(), 3) << text;
        EXPECT_EQ(PlayerPrefs::GetString("LastPause"), text);
    }
}

TEST_F(SavedDataTest, UnlockListsComeFromKeysOfAnyValueInCatalogueOrder) {
    PlayerPrefs::SetString("Ann", "1");
    PlayerPrefs::SetString("Bob", "no");  // any value marks it
    // The key's presence is the mark, so even a stored 0 unlocks the character.
    PlayerPrefs::SetInt("Knight", 0);
    PlayerPrefs::SetString("Twice", "1");
    PlayerPrefs::SetInt("Gold", 7);
    PlayerPrefs::SetString("Stranger", "1");  // not in the catalogue
    SavedData& saved = Saved();
    // The order follows the catalogue and not the order of writing, and a name the catalogue
    // repeats appears as often here.
    EXPECT_EQ(saved.UnlockedCharacters(), (Names{"Bob", "Ann", "Twice", "Knight", "Twice"}));
    EXPECT_EQ(saved.UnlockPoles(), (Names{"Gold"}));
    EXPECT_TRUE(saved.IsCharacterUnlocked("Knight"));
    EXPECT_FALSE(saved.IsCharacterUnlocked("Stranger"));
    // Names are matched with their letter case.
    EXPECT_FALSE(saved.IsCharacterUnlocked("knight"));
    EXPECT_FALSE(saved.IsPoleUnlocked("Wood"));
}

TEST_F(SavedDataTest, UnlockingWritesTheMarkOnceAndNeverListsAStoredNameAgain) {
    PlayerPrefs::SetString("Knight", "earlier run");
    SavedData& saved = Saved();
    // Already marked by the stored key, so the name is not listed a second time and the old value
    // is not replaced by "1".
    saved.UnlockCharacter("Knight");
    EXPECT_EQ(saved.UnlockedCharacters(), (Names{"Knight"}));
    EXPECT_EQ(PlayerPrefs::GetString("Knight"), "earlier run");

    saved.UnlockCharacter("Ann");
    saved.UnlockCharacter("Ann");
    saved.UnlockPole("Wood");
    saved.UnlockPole("Wood");
    // A name unlocked during the run is appended: Ann follows Knight although the catalogue has
    // her first.
    EXPECT_EQ(saved.UnlockedCharacters(), (Names{"Knight", "Ann"}));
    EXPECT_EQ(saved.UnlockPoles(), (Names{"Wood"}));
    EXPECT_EQ(PlayerPrefs::GetString("Ann"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("Wood"), "1");
    EXPECT_TRUE(saved.IsPoleUnlocked("Wood"));
}

TEST_F(SavedDataTest, BuySpendsOnlyWhatIsHeldAndAnnouncesTheChange) {
    int announced = 0;
    GamePlayEvents& hub = ActionsController::Instance()->gameplayEvents();
    // The counter's address and 0 are the key under which the handler is removed at the end.
    hub.onSoftCurrencyChanged.Add(&announced, 0, [&announced] { ++announced; });
    SavedData& saved = Saved();
    saved.SetSoftCurrency(150);

    EXPECT_FALSE(saved.Buy(151));
    EXPECT_EQ(saved.SoftCurrency(), 150);
    // Neither setting the balance directly nor a refused purchase announces a change.
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(saved.HasCoins(150));
    EXPECT_FALSE(saved.HasCoins(151));

    // Spending the exact balance is allowed and leaves 0.
    EXPECT_TRUE(saved.Buy(150));
    EXPECT_EQ(saved.SoftCurrency(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoftCurrency"), 0);
    EXPECT_EQ(announced, 1);
    // The hub outlives this test while the handler refers to a local counter, so it must be
    // removed here.
    hub.onSoftCurrencyChanged.Remove(&announced, 0);
}

// The debug panel's reset empties the store; the values in memory must go with it, or the next
// setter would write them back into the emptied store.
TEST_F(SavedDataTest, AReloadAfterTheStoreIsEmptiedGivesANewPlayersProgressAndWritesNothingOld) {
    SavedData& saved = Saved();
    saved.SetCurrentLevelIndex(12);
    saved.SetSoftCurrency(900);
    saved.SetCohortName("Spline");
    saved.SetForceDebugCohort(true);
    saved.UnlockCharacter("Ann");
    saved.UnlockPole("Gold");
    // If this pause survived the reload, PassedHours would give 3 instead of 0.
    saved.SetLastPause(kNow - 3 * TickClock::kTicksPerHour);
    saved.enableFakeAds = true;

    PlayerPrefs::DeleteAll();
    // Reloads the same object in place, so references taken earlier, like this one, remain valid.
    saved.Reload();
    EXPECT_EQ(saved.CurrentLevelIndex(), 0);
    EXPECT_EQ(saved.SoftCurrency(), 0);
    EXPECT_EQ(saved.CohortName(), "");
    EXPECT_FALSE(saved.ForceDebugCohort());
    EXPECT_TRUE(saved.UnlockedCharacters().empty());
    EXPECT_TRUE(saved.UnlockPoles().empty());
    EXPECT_FALSE(saved.DidOfflineStarted());
    EXPECT_EQ(saved.PassedHours(), 0);
    EXPECT_TRUE(saved.enableFakeAds) << "the run's debug switches are not progress";

    saved.SetBestScore(5);
    // The fallback of -1 tells a stored 0 from a missing key: the reload has written the defaults
    // back, and the setter above has not brought back 12 or 900.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoftCurrency", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Ann"));
    EXPECT_EQ(&saved, SavedData::Instance()) << "holders of the instance keep a live one";
}

}  // namespace
