/*
 * Follows cohort loading from a saved or given name to the cohort in DesignData, using the shipped
 * design files. PlayerPrefs, SavedData, DesignData and the random generator are state shared by
 * the process, so the fixture resets the first three around each test and fixes the seed before
 * it. LoadCohort draws a live cohort when it gets no name, otherwise loads the named one, and the
 * name of the result is saved. LoadWithKestrane has its own rule and listens to a name only when a
 * debug cohort is forced.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "core/SavedData.h"
#include "design/CohortSettings.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using eq::test::LogCapture;

// The shipped cohorts, from a clean store and registry, counting every onCohortLoaded.
class CohortSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is emptied before SavedData is reset, so a SavedData built afterwards finds
        // nothing old to read.
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        // A fixed seed makes the draws the same on each run.
        eq::Random::InitState(3);
        events().onCohortLoaded.Add(this, 0, [this] {
            ++cohortLoads;
            // Handlers find the new cohort already in place (none for a cohort set up on its own).
            const CohortDesign* loaded = DesignData::LoadedCohort();
            loadedNames.push_back(loaded ? loaded->CohortName() : "");
        });
    }
    void TearDown() override {
        // The handler captures this fixture, while the events belong to the shared controller, so
        // it has to be removed before the fixture is destroyed. The same owner and number as in
        // Add identify it.
        events().onCohortLoaded.Remove(this, 0);
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }
    static GameStateEvents& events() { return ActionsController::Instance()->gameStateEvents(); }
    static CohortSettings& cohorts() { return DesignData::CohortSettings(); }
    // A new process: the store stays, everything in memory starts again.
    static void Restart() {
        DesignData::ResetForTests();
        SavedData::ResetForTests();
    }

    int cohortLoads = 0;
    std::vector<std::string> loadedNames;
};

TEST_F(CohortSelection, AFirstStartDrawsALiveCohortAndEveryLaterStartKeepsIt) {
    ASSERT_FALSE(cohorts().liveCohorts.empty());
    LogCapture log;
    cohorts().LoadCohort(SavedData::Instance()->CohortName());
    const std::string drawn = DesignData::LoadedCohort()->CohortName();
    EXPECT_EQ(cohortLoads, 1);
    EXPECT_EQ(SavedData::Instance()->CohortName(), drawn);
    // Checked in the store as well, because Restart drops SavedData and only what was written
    // there carries the choice over.
    EXPECT_EQ(eq::PlayerPrefs::GetString("Quenfold_Cohort"), drawn);
    // Calling front() on the empty list does no harm here: gtest evaluates the streamed message
    // only when the expectation fails.
    EXPECT_TRUE(log.errors.empty()) << "a drawn cohort is loaded without a log: " << log.errors.front();
    // What gets loaded is a clone, whose name carries a suffix that CohortName() cuts off.
    EXPECT_EQ(DesignData::LoadedCohort()->name, drawn + "(Clone)");

    for (int start = 0; start < 3; ++start) {
        Restart();
        cohorts().LoadCohort(SavedData::Instance()->CohortName());
        EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), drawn);
    }
}

TEST_F(CohortSelection, EveryLiveCohortCanBeDrawnTheLastOneIncluded) {
    std::map<std::string, int> draws;
    for (int start = 0; start < 200; ++start) {
        cohorts().LoadWithLiveCohorts("");
        ++draws[DesignData::LoadedCohort()->CohortName()];
    }
    EXPECT_EQ(draws.size(), cohorts().liveCohorts.size());
    const std::string& lastPath = cohorts().liveCohorts.back().path();
    // The last entry is checked by name because a random index with its upper bound one too low
    // would miss just that one. The cohort name is the part of the path after the last slash.
    EXPECT_GT(draws[lastPath.substr(lastPath.rfind('/') + 1)], 0);
}

TEST_F(CohortSelection, WithoutLiveCohortsTheMainCohortIsLoadedAndSaved) {
    // This edits the working copy of the settings, which TearDown throws away again.
    cohorts().liveCohorts.clear();
    LogCapture log;
    cohorts().LoadCohort("");
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), DesignData::Settings().mainCohort);
    EXPECT_EQ(SavedData::Instance()->CohortName(), "Main");
    // Unlike a drawn cohort, the main cohort announces itself in the log when it is used as the
    // fallback.
    EXPECT_EQ(log.errors, std::vector<std::string>{"Loaded Cohort: Main"});
}

TEST_F(CohortSelection, ASavedNameLoadsThatCohortAndResolvesItsDesigns) {
    LogCapture log;
    cohorts().LoadCohort("BumperCamera");
    const CohortDesign& cohort = *DesignData::LoadedCohort();
    EXPECT_EQ(cohort.CohortName(), "BumperCamera");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Loaded Cohort: BumperCamera"});
    // Asserted because the checks below dereference several of these pointers.
    ASSERT_TRUE(cohort.levelDesign && cohort.artDesign && cohort.cameraDesign && cohort.vibrationDesign &&
                cohort.aiDesign);
    EXPECT_TRUE(cohort.levelDesign->useNewRangeSettings);
    EXPECT_EQ(cohort.cameraDesign->name, "Bumpers");
    EXPECT_EQ(cohort.artDesign->artDesignName, cohort.core.artSettingsName);
    EXPECT_FALSE(cohort.bossLevelDesign) << "nothing resolves the boss design";
}

TEST_F(CohortSelection, ANameWithoutAnAssetLoadsTheMainCohortAndSavesItsName) {
    LogCapture log;
    cohorts().LoadCohort("Typo");
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), "Main");
    EXPECT_EQ(SavedData::Instance()->CohortName(), "Main");
    // Only this message and the last one are pinned, so the failed load may log others in between.
    EXPECT_TRUE(log.Contains("Cohort Settings: Typo not found!"));
    EXPECT_EQ(log.errors.back(), "Loaded Cohort: Main");

    // Names typed in the debug panel never leave the cohort folder.
    cohorts().LoadCohort("../CohortSettings");
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), "Main");
}

TEST_F(CohortSelection, SwitchingCohortsAnnouncesEachLoadWithTheNewCohortInPlace) {
    cohorts().LoadCohort("Main");
    cohorts().LoadCohort("ElasticPole");
    EXPECT_EQ(cohortLoads, 2);
    EXPECT_EQ(loadedNames, (std::vector<std::string>{"Main", "ElasticPole"}));
    EXPECT_EQ(DesignData::LoadedCohort()->protoVariables.poleVisual, "Poles/ElasticPole");
}

TEST_F(CohortSelection, TheLoadedCohortIsAWorkingCopy) {
    cohorts().LoadCohort("Main");
    DesignData::LoadedCohort()->gameplay.gravity = {0, -1, 0};
    cohorts().LoadCohort("Main");
    // The second load makes a new clone, so the -1 set above is gone and Main's own -25 is back.
    EXPECT_EQ(DesignData::LoadedCohort()->gameplay.gravity.y, -25) << "the asset is untouched";
}

TEST_F(CohortSelection, MissingDesignNamesAreLeftEmptyOrFallBackAsTheirCataloguesSay) {
    LogCapture log;
    CohortDesign cohort;
    cohort.core = {"NoLevels", "NoArt", "NoCamera", "NoVibration", "NoAi", false, 0};
    // Each catalogue treats its miss in its own way: level and camera stay null, art silently
    // takes its first entry, and vibration logs and still gives a design. "NoAi" is a real entry
    // and so adds no error. The messages come in the order level, camera, vibration.
    cohort.SetupCohort();
    EXPECT_FALSE(cohort.levelDesign);
    EXPECT_FALSE(cohort.cameraDesign);
    EXPECT_EQ(cohort.artDesign->artDesignName, DesignData::ArtDesign().artDesign.front().artDesignName);
    EXPECT_EQ(cohort.vibrationDesign->vibrationName, "DefaultVibration");
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Level Settings: NoLevels not found!",
                                                    "Camera Settings: NoCamera not found!",
                                                    "Vibration Settings: NoVibration not found!"}));
    // SetupCohort raises the event itself, so it fires even for a cohort that was never put into
    // DesignData.
    EXPECT_EQ(cohortLoads, 1);
}

TEST_F(CohortSelection, TheCameraCanBeSwitchedByName) {
    cohorts().LoadCohort("Main");
    CohortDesign& cohort = *DesignData::LoadedCohort();
    cohort.SetCamera("Wide");
    EXPECT_EQ(cohort.cameraDesign->name, "Wide");
    LogCapture log;
    cohort.SetCamera("Nope");
    // A failed switch does not keep the previous camera. The pointer is null afterwards, so code
    // that uses it has to check.
    EXPECT_FALSE(cohort.cameraDesign);
    EXPECT_EQ(log.errors, std::vector<std::string>{"Camera Settings: Nope not found!"});
}

TEST_F(CohortSelection, KestraneLoadsTheMainCohortUnlessADebugCohortIsForced) {
    LogCapture log;
    cohorts().LoadWithKestrane("");
    EXPECT_EQ(DesignData::LoadedCohort()->name, "Main") << "the asset's own name, no copy suffix";

    SavedData::Instance()->SetForceDebugCohort(true);
    // The empty argument below leaves the choice to this saved name, which counts only because the
    // force flag is set.
    SavedData::Instance()->SetCohortName("SplinePath");
    cohorts().LoadWithKestrane("");
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), "SplinePath");
    EXPECT_TRUE(DesignData::LoadedCohort()->mechanics.movementInfo.useSplinePath);

    // SplinePath is still the saved name, so ending up with Main shows that a name passed in goes
    // before the saved one, even when it does not exist.
    cohorts().LoadWithKestrane("Missing");
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), "Main");
    EXPECT_EQ(log.errors.back(), "Loaded Cohort: Main");
    EXPECT_EQ(cohortLoads, 3);
}

TEST_F(CohortSelection, TheDefaultCharacterIsSelectedAndUnlockedOnFirstUse) {
    cohorts().LoadCohort("Main");
    const CohortDesign& cohort = *DesignData::LoadedCohort();
    ASSERT_TRUE(SavedData::Instance()->SelectedCharacter().empty());
    // Asking for the prefab has side effects: with nobody selected, it selects the default
    // character and unlocks it. That is why the empty selection is asserted first.
    EXPECT_EQ(cohort.defaultCharacterPrefab(), "Characters/" + cohort.playerEffects.defaultCharacter);
    EXPECT_EQ(SavedData::Instance()->SelectedCharacter(), cohort.playerEffects.defaultCharacter);
    EXPECT_TRUE(SavedData::Instance()->IsCharacterUnlocked(cohort.playerEffects.defaultCharacter));

    // Once a character is selected, the cohort's default no longer plays a part.
    SavedData::Instance()->SetSelectedCharacter("Ghost");
    EXPECT_EQ(cohort.defaultCharacterPrefab(), "Characters/Ghost");
}

}  // namespace
