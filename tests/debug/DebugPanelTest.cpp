/*
 * Drives the debug panel and its gameplay tuner as a tester would: a field or drop-down is set,
 * then the handler of that control is called. What follows is read from three places: the recorded
 * calls to the game manager's entry points, the saved data, and the loaded cohort's design. The
 * fixture replaces the DebugFlow entry points with recorders and loads the Main cohort before it
 * creates the panel, since the panel fills its lists from what is loaded. Saves, design data and
 * entry points are reached through global accessors, so the tests set or restore what they depend
 * on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SavedData.h"
#include "debug/DebugFlow.h"
#include "debug/UIDebugPanel.h"
#include "debug/UIGameplayParams.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/UIManager.h"

namespace {

using Calls = std::vector<std::string>;

// The debug panel over the real Main cohort, with the game manager's entry points recorded.
class DebugPanelTest : public FreshSaves {
protected:
    DebugPanelTest() {
        flow::RegisterEverything();
        // Kept so that the destructor can put it back: the recorders below capture this fixture
        // and must not outlive it.
        saved = DebugFlow::Current();
        DebugFlow::Current() = {
            .resetProgression = [this] { calls.push_back("reset"); },
            .setLevelProgression = [this](int level) { calls.push_back("level " + std::to_string(level)); },
            .setCohortId = [this](const std::string& name) { calls.push_back("cohort " + name); },
            .changeEnvironmentSkin = [this](const std::string& name) { calls.push_back("skin " + name); },
            .setSoundIndex = [this](int index) { calls.push_back("sound " + std::to_string(index)); },
            .updateGravity = [this] { calls.push_back("gravity"); }};
        DesignData::CohortSettings().LoadCohort("Main");
        Saved().SetCohortName("Main");
        ui = context.scene.CreateGameObject("UI")->AddComponent<UIManager>();
        eq::GameObject* panelObject = context.scene.CreateGameObject("DebugPanel");
        // The object stays inactive until gameplayParams is set, so that whatever the panel does
        // on becoming active already finds its tuner.
        panelObject->SetActive(false);
        eq::GameObject* tuner = context.scene.CreateGameObject("GameplayParams", panelObject->transform());
        params = tuner->AddComponent<UIGameplayParams>();
        panel = panelObject->AddComponent<UIDebugPanel>();
        panel->gameplayParams = tuner;
        panelObject->SetActive(true);
        // Added after the setup; the tests that never clear the list count on it starting empty.
        Play().onSoftCurrencyChanged.Add(this, &DebugPanelTest::OnCoins);
    }
    ~DebugPanelTest() override {
        Play().onSoftCurrencyChanged.Remove(this, &DebugPanelTest::OnCoins);
        DebugFlow::Current() = saved;
    }
    void OnCoins() { calls.push_back("coins changed"); }
    // Dereferences the loaded cohort, so a cohort must be loaded first; the constructor sees to
    // that.
    static CohortDesign& Cohort() { return *DesignData::LoadedCohort(); }

    eq::test::SceneContext context;
    DebugFlow saved;
    Calls calls;
    UIManager* ui = nullptr;
    UIDebugPanel* panel = nullptr;
    UIGameplayParams* params = nullptr;
};

// Levels are typed counting from 1 and passed on counting from 0, never below it: "12" becomes 11,
// while "1", "0" and "-7" become 0. The whole text has to be a number, so "2.5" and "2nd" are
// refused rather than cut to 2. Coins may be negative and have spaces around them, but 99999999999
// does not fit a 32-bit int and is refused.
TEST_F(DebugPanelTest, TypedNumbersAreTakenOrRefusedInTheirField) {
    struct Case {
        const char* field;
        std::string text;
        Calls calls;
        int coins;  // the balance afterwards, from 40
    };
    const Case cases[] = {
        {"level", "12", {"level 11"}, 40},
        {"level", "1", {"level 0"}, 40},
        {"level", "0", {"level 0"}, 40},
        {"level", "-7", {"level 0"}, 40},
        {"level", "twelve", {}, 40},
        {"level", "", {}, 40},
        {"level", "2.5", {}, 40},
        {"coins", "250", {"coins changed"}, 250},
        {"coins", " -3 ", {"coins changed"}, -3},
        {"coins", "lots", {}, 40},
        {"coins", "99999999999", {}, 40},
        {"sound", "2", {"sound 2"}, 40},
        {"sound", "2nd", {}, 40},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Writing the balance to the save raises no change event; if it did, "coins changed" would
        // turn up in the level and sound cases too.
        Saved().SetSoftCurrency(40);
        const std::string field = c.field;
        DebugInput& input = field == "level" ? panel->levelInput
                            : field == "coins" ? panel->coinInput
                                               : panel->soundIndexInput;
        // Clears the refused flag as well, so a refusal left by the case before cannot pass for
        // this one's.
        input = {c.text, false};
        if (field == "level")
            panel->OnLevelProgressionChanged();
        else if (field == "coins")
            panel->OnSetCoinAmount();
        else
            panel->OnSoundIndexChanged();
        EXPECT_EQ(calls, c.calls) << field << " " << c.text;
        // In this table a case without calls is a refused one, so the same column gives the
        // expected flag.
        EXPECT_EQ(input.refused, c.calls.empty()) << c.text << ": the field says whether it took the value";
        EXPECT_EQ(Saved().SoftCurrency(), c.coins) << field << " " << c.text;
    }
}

TEST_F(DebugPanelTest, TheDropDownListsOfferTheCataloguesAndSelectWhatIsLoaded) {
    // The order matters to the other tests, which choose by index: 1 is SplinePath here, 2 is
    // Glacier among the skins and Wide among the cameras.
    EXPECT_EQ(panel->cohortOptions, (Calls{"Main", "SplinePath", "BumperCamera", "ElasticPole"}));
    EXPECT_EQ(panel->cohortDropDown, 0);
    EXPECT_EQ(panel->envSkinOptions, (Calls{"Meadow", "Desert", "Glacier", "Sunset", "Volcano", "Debug"}));
    EXPECT_EQ(panel->cameraOptions, (Calls{"Bumpers", "Follow", "Wide"}));
    EXPECT_EQ(panel->cameraDropDown, 1) << "the Main cohort's camera is Follow";

    // Empty entries and repeated names are skipped.
    DesignData::CohortSettings().debugScreenCohorts.emplace_back();
    // Entries are asset paths and the list shows their last part; SplinePath is offered already,
    // so the count stays at 4.
    DesignData::CohortSettings().debugScreenCohorts.emplace_back("Settings/Cohorts/SplinePath");
    panel->SetupCohortsDropDown();
    EXPECT_EQ(panel->cohortOptions.size(), 4u);
}

TEST_F(DebugPanelTest, ChoosingACohortForcesItSavesItAndLoadsItButTheCohortInUseDoesNothing) {
    // Index 0 is Main, the cohort in use, so neither the force flag nor the loaded cohort may
    // change.
    panel->cohortDropDown = 0;
    panel->OnDropDownCohortChanged();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Saved().ForceDebugCohort());

    panel->cohortDropDown = 1;
    panel->OnDropDownCohortChanged();
    EXPECT_EQ(calls, Calls{"cohort SplinePath"});
    EXPECT_TRUE(Saved().ForceDebugCohort());
    EXPECT_TRUE(panel->forceDebugCohort) << "the switch shows it";
    EXPECT_EQ(Saved().CohortName(), "SplinePath");
}

// A name without an asset is still saved, forced and passed on; it is only kept out of the debug
// list. A blank name is refused and leaves everything as it was.
TEST_F(DebugPanelTest, ATypedCohortIsSavedAndLoadedAndListedOnlyWhenItHasAnAsset) {
    struct Case {
        std::string name;
        Calls calls;
        std::size_t listed;
    };
    const Case cases[] = {
        {"ElasticPole", {"cohort ElasticPole"}, 5},
        {"NoSuchCohort", {"cohort NoSuchCohort"}, 4},
        {"  ", {}, 4},
    };
    for (const Case& c : cases) {
        // A case may append to this shared list, so it is cut back to four entries; one accepted
        // name with an asset then gives 5.
        DesignData::CohortSettings().debugScreenCohorts.resize(4);
        Saved().SetForceDebugCohort(false);
        Saved().SetCohortName("Main");
        calls.clear();
        panel->cohortInput.text = c.name;
        panel->OnCohortChanged();
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(DesignData::CohortSettings().debugScreenCohorts.size(), c.listed) << c.name;
        EXPECT_EQ(Saved().CohortName(), c.calls.empty() ? "Main" : c.name) << c.name;
        EXPECT_EQ(Saved().ForceDebugCohort(), !c.calls.empty()) << c.name;
        EXPECT_EQ(panel->cohortInput.refused, c.calls.empty()) << c.name;
    }
}

// The changed check runs before and after the control is used, so a case fails if its effect was
// already there as well as if nothing happens. The cases share one panel and their effects add up,
// which the checks after the loop rely on.
TEST_F(DebugPanelTest, SwitchesAndButtonsChangeWhatTheyName) {
    struct Case {
        const char* control;
        std::function<void(UIDebugPanel&)> use;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"force debug cohort", [](UIDebugPanel& p) { p.OnForceDebugCohort(true); },
         [] { return Saved().ForceDebugCohort(); }},
        {"hide character", [](UIDebugPanel& p) { p.OnToogleCharacter(true); },
         [] { return Saved().debugHideCharacter; }},
        {"track finger", [](UIDebugPanel& p) { p.OnToggleTrackFinger(true); },
         [] { return Saved().debugTrackFinger; }},
        {"fake adverts", [](UIDebugPanel& p) { p.OnEnableFakeAds(true); }, [] { return Saved().enableFakeAds; }},
        {"camera colour",
         [](UIDebugPanel& p) {
             p.cameraBgColor.text = "#336699";
             p.OnChangeCameraColor();
         },
         [] { return Saved().debugCameraHexColor == "#336699"; }},
        {"gameplay params", [](UIDebugPanel& p) { p.OnGameplayParams(); },
         [this] { return params->gameObject()->activeInHierarchy(); }},
        {"reset progression", [](UIDebugPanel& p) { p.OnResetProgression(); },
         [this] { return calls == Calls{"reset"}; }},
        {"environment skin",
         [](UIDebugPanel& p) {
             p.envSkinDropDown = 2;
             // The skin comes from the drop-down's index, 2 for Glacier, and not from the
             // argument, which is -1 here to show that it is ignored.
             p.OnChangeEnvSkin(-1);
         },
         [this] { return calls == Calls{"skin Glacier"}; }},
        {"camera",
         [](UIDebugPanel& p) {
             p.cameraDropDown = 2;
             p.OnCameraIndexChanged();
         },
         [] { return Cohort().cameraDesign && Cohort().cameraDesign->name == "Wide"; }},
    };
    for (const Case& c : cases) {
        // The reset and skin cases compare the entire list, so a call left from an earlier control
        // would fail them.
        calls.clear();
        EXPECT_FALSE(c.changed()) << c.control << " before";
        c.use(*panel);
        EXPECT_TRUE(c.changed()) << c.control;
    }
    // Refreshing closes the tuner opened in the loop, while the three switches must still show the
    // values set there.
    panel->SetupInfo();
    EXPECT_FALSE(params->gameObject()->activeInHierarchy()) << "the panel's refresh folds the tuner";
    EXPECT_TRUE(panel->hideCharacter && panel->trackFinger && panel->forceDebugCohort);
}

TEST_F(DebugPanelTest, HidingTheUIHidesThePanelAndTheFrameTime) {
    // Switched on first, so that finding it off afterwards proves the panel did it.
    DesignData::Settings().showFPS = true;
    panel->OnHideUI();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(DesignData::Settings().showFPS);
}

// Follows one tuner from opening through refused and accepted edits to the reset and the way back.
// The steps build on each other: the reset is only a real test because gravity, speed and
// sensitivity have been changed before it.
TEST_F(DebugPanelTest, TheTunerShowsAndSetsTheLoadedValuesAndRefusesWhatDoesNotParse) {
    panel->OnGameplayParams();
    EXPECT_EQ(params->gravity.y, "-25");
    EXPECT_EQ(params->speed.text, "7.5");
    EXPECT_EQ(params->moveSensitivity.text, "1");

    // One bad component refuses the whole vector: the old gravity stays and the game is not told
    // to update it.
    params->gravity = {"0", "oops", "0"};
    params->OnChangeGravity();
    EXPECT_TRUE(params->gravityRefused);
    EXPECT_EQ(Cohort().gameplay.gravity, glm::vec3(0, -25, 0)) << "a gravity needs all three numbers";
    EXPECT_TRUE(calls.empty());
    params->gravity = {"1", "-9.5", "0"};
    params->OnChangeGravity();
    EXPECT_FALSE(params->gravityRefused);
    EXPECT_EQ(Cohort().gameplay.gravity, glm::vec3(1, -9.5f, 0));
    EXPECT_EQ(calls, Calls{"gravity"});

    // Common float parsers read "nan" as a number, so it needs a refusal of its own; a NaN speed
    // would spread into whatever is computed from it.
    for (const char* bad : {"fast", "", "nan"}) {
        params->speed.text = bad;
        params->OnChangeSpeed();
        params->moveSensitivity.text = bad;
        params->OnMoveSensitivityChange();
        EXPECT_TRUE(params->speed.refused && params->moveSensitivity.refused) << bad;
    }
    // After the three bad texts the design still holds the values it was loaded with, so a refusal
    // writes nothing.
    EXPECT_EQ(Cohort().levelDesign->GetLevelSpeedSettings(0)->levelSpeed, 7.5f);
    EXPECT_EQ(Cohort().mechanics.movementInfo.moveSensitivity, 1.0f);
    params->speed.text = "12.25";
    params->OnChangeSpeed();
    params->moveSensitivity.text = "0.5";
    params->OnMoveSensitivityChange();
    // 12.25 and 0.5 are exact in binary, so plain equality is enough here.
    EXPECT_EQ(Cohort().levelDesign->GetLevelSpeedSettings(0)->levelSpeed, 12.25f);
    EXPECT_EQ(Cohort().mechanics.movementInfo.moveSensitivity, 0.5f);

    // Drops the "gravity" call made by the edit above, so the one expected below can only come
    // from the reset.
    calls.clear();
    params->ResetToNormal();
    EXPECT_EQ(Cohort().gameplay.gravity, glm::vec3(0, -25, 0));
    EXPECT_EQ(Cohort().levelDesign->GetLevelSpeedSettings(0)->levelSpeed, 7.5f);
    EXPECT_EQ(Cohort().mechanics.movementInfo.moveSensitivity, 1.0f);
    EXPECT_EQ(calls, Calls{"gravity"});
    // The reset has to rewrite the text fields too, or the tuner would go on showing 12.25.
    EXPECT_EQ(params->speed.text, "7.5");

    params->GoBack();
    EXPECT_FALSE(params->gameObject()->activeSelf());
}

}  // namespace
