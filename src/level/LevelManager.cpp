/*
 * Runs the steps of a level load and hands out parts of the current level. LoadLevel replaces the
 * level object, makes the record, has the skin chosen from that record, loads the level and only
 * then sends the load event, so listeners find the new level in place. WorldLength, FinishLayer
 * and LevelTransform give zero or null while there is no level.
 */
#include "level/LevelManager.h"

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/EnvironmentSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level/EnvironmentSkinManager.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"

void LevelManager::Awake() {
    // A duplicate stops here, before it makes a skin manager, so its envSkinManager_ stays null.
    if (!ClaimInstance(Duplicate::RemoveComponent)) return;
    envSkinManager_ = std::make_unique<EnvironmentSkinManager>();
}

void LevelManager::LoadLevel(bool _useDebugSkin) {
    CreateLevel();
    loadedLevelInfo = std::make_shared<LevelLoadedInfo>();
    envSkinManager_->LoadSkin(*loadedLevelInfo, _useDebugSkin);
    level_->LoadLevel(loadedLevelInfo);
    ActionsController::Instance()->gameStateEvents().SendOnLevelLoad();
}

void LevelManager::CreateLevel() {
    if (Level* old = level_.get()) scene()->Destroy(old->gameObject());
    eq::GameObject* object = scene()->CreateGameObject("Level");
    level_ = object->AddComponent<Level>();
}

void LevelManager::StartLevel() {
    if (Level* current = level_.get()) current->didLevelStart = true;
}

void LevelManager::OnLevelWin() {
    SavedData& saved = *SavedData::Instance();
    saved.SetCurrentLevelIndex(saved.CurrentLevelIndex() + 1);
}

void LevelManager::SetDebugSkin(std::string_view _envSkinName) {
    // Keeps a pointer into the environment settings, not a copy, so that entry has to outlive its
    // use.
    envSkinManager_->environmentSkin = &DesignData::EnvironmentSettings().GetEnvironmentSkin(_envSkinName);
}

float LevelManager::WorldLength() const {
    const Level* current = level_.get();
    return current ? current->WorldLength() : 0;
}

Layer* LevelManager::FinishLayer() const {
    const Level* current = level_.get();
    return current ? current->finishLayer.get() : nullptr;
}

eq::Transform* LevelManager::LevelTransform() const {
    const Level* current = level_.get();
    return current ? current->transform() : nullptr;
}

EnvironmentDesign* LevelManager::loadedEnvironmentSkin() const {
    return envSkinManager_ ? envSkinManager_->environmentSkin : nullptr;
}
