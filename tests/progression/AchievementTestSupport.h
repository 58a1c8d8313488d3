/*
 * Gives achievement tests a manager built from their own catalogue, with saved data wiped before
 * and after. A test fills store first, calls Start, then changes play and sends events; the
 * manager reads play through callbacks, so a changed field is seen at the next read. StartAgain
 * makes a new manager over the same stored preferences, which is how persistence is tested.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "design/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progression/AchievementManager.h"
#include "support/CallLog.h"

// The running game as the achievements see it, set by the test.
struct FakePlay {
    int levelIndex = 0;
    int runCoins = 0;
    bool multiplyByRv = false;
    int rvCollectMultiplier = 1;
    float popupAfter = 0.5f;

    AchievementPlay Bind() {
        AchievementPlay play;
        // The callbacks capture this, so the FakePlay must stay in place and outlive the manager
        // they are given to.
        play.levelIndex = [this] { return levelIndex; };
        play.runCoins = [this] { return runCoins; };
        play.multiplyByRv = [this] { return multiplyByRv; };
        play.rvCollectMultiplier = [this] { return rvCollectMultiplier; };
        play.poleProgressToShowPopup = [this] { return popupAfter; };
        return play;
    }
};

inline PrimaryAchivementDesign CharacterAch(std::string name, AchievementType type, float target,
                                            int overCoins = 0) {
    PrimaryAchivementDesign design;
    design.characterInfo.characterName = std::move(name);
    design.achType = type;
    design.targetToReach = target;
    design.overCoins = overCoins;
    return design;
}

inline SecondaryAchivementDesign PoleAch(std::string name, int level) {
    SecondaryAchivementDesign design;
    design.poleName = std::move(name);
    design.levelToComplete = level;
    // Reads design.poleName because name has already been moved from.
    design.uiPoleImage = "Sprites/Poles/" + design.poleName;
    return design;
}

// Empty saves, a scene, and an achievement manager built from the test's own catalogue.
class AchievementTest : public testing::Test {
public:
    AchievementTest() {
        previousSink = eq::Log::SetSink([](eq::LogLevel, std::string_view) {});
        Wipe();
    }
    ~AchievementTest() override {
        // A test that destroys the manager itself must set the pointer to null, or it would be
        // destroyed a second time here.
        if (manager) context.scene.Destroy(manager->gameObject());
        context.Frames(1);
        Wipe();
        // The source captures this fixture, so it is removed before the fixture goes.
        SavedData::SetUnlockCatalogueSource(nullptr);
        eq::Log::SetSink(std::move(previousSink));
    }

    // The saved progress reads the catalogue's names, as at a start of the game.
    void Restart() {
        // The source is set before the reset, so the saved progress made next finds this store's
        // names.
        SavedData::SetUnlockCatalogueSource([this] { return store.UnlockableNames(); });
        SavedData::ResetForTests();
    }

    AchievementManager& Start(bool characters = true, bool poles = true) {
        Restart();
        UISettings ui;
        ui.enablePrimaryAchievementStore = characters;
        ui.enableSecondaryAchievementStore = poles;
        eq::GameObject* object = context.scene.CreateGameObject("Game");
        manager = object->AddComponent<AchievementManager>();
        manager->Build(store, ui, play.Bind());
        return *manager;
    }

    // A second run of the game: the manager and the saved progress are made anew.
    AchievementManager& StartAgain() {
        // The old manager goes first, so that two of them do not answer the same events.
        // PlayerPrefs is left alone, as it would be between two runs.
        context.scene.Destroy(manager->gameObject());
        context.Frames(1);
        manager = nullptr;
        return Start();
    }

    static SavedData& Saved() { return *SavedData::Instance(); }
    static GameStateEvents& State() { return ActionsController::Instance()->gameStateEvents(); }
    static GamePlayEvents& PlayEvents() { return ActionsController::Instance()->gameplayEvents(); }

    eq::test::SceneContext context;
    StoreSettings store;
    FakePlay play;
    AchievementManager* manager = nullptr;

private:
    static void Wipe() {
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
    }
    eq::Log::Sink previousSink;
};
