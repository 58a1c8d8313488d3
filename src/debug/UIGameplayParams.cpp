/*
 * Tunes gravity, level speed and move sensitivity of the loaded cohort during a run. Refresh
 * copies the current values into the inputs, the change handlers parse an input and write it back,
 * and ResetToNormal takes the values from the cohort's asset before refreshing. Speed lives in two
 * places, the cohort's level record and the copy held by a running level, so a change has to reach
 * both. Without a loaded cohort no value is applied.
 */
#include "debug/UIGameplayParams.h"

#include <optional>
#include <string>

#include "core/SavedData.h"
#include "debug/DebugFlow.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "design/LevelSettings.h"
#include "design/LevelDesign.h"
#include "design/NamedAsset.h"
#include "engine/core/GameObject.h"
#include "helpers/DecimalText.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"

namespace {

// The level now built, or the saved one before any is.
int TunedLevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->loadedLevelInfo) return levels->loadedLevelInfo->levelIndex;
    return SavedData::Instance()->CurrentLevelIndex();
}

// Null when the cohort has no level design; callers also allow for a lookup that finds no record.
SpeedSettings* CurrentSpeedRecord(CohortDesign& cohort) {
    return cohort.levelDesign ? cohort.levelDesign->GetLevelSpeedSettings(TunedLevelIndex()) : nullptr;
}

// The running level holds a copy of its speed record.
void SetRunningLevelSpeed(float speed) {
    LevelManager* levels = LevelManager::Instance();
    if (levels && levels->loadedLevelInfo && levels->loadedLevelInfo->speedSettings)
        levels->loadedLevelInfo->speedSettings->levelSpeed = speed;
}

void ApplyGravity() {
    if (const auto& update = DebugFlow::Current().updateGravity) update();
}

}  // namespace

void UIGameplayParams::OnEnable() {
    Refresh();
}

void UIGameplayParams::Refresh() {
    // The refused marks are cleared ahead of the early return, so reopening the panel drops them
    // even with no cohort loaded.
    gravityRefused = speed.refused = moveSensitivity.refused = false;
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    gravity.SetPlaceholder(cohort->gameplay.gravity);
    const SpeedSettings* record = CurrentSpeedRecord(*cohort);
    // A level without a speed record shows an empty field, not a misleading 0.
    speed.text = record ? DecimalText(record->levelSpeed) : std::string();
    moveSensitivity.text = DecimalText(cohort->mechanics.movementInfo.moveSensitivity);
}

void UIGameplayParams::OnChangeGravity() {
    glm::vec3 value;
    // Parsed before the cohort check, so a bad text is marked even when no cohort is loaded.
    gravityRefused = !GPVector3::TryParse(gravity, value);
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (gravityRefused || !cohort) return;
    cohort->gameplay.gravity = value;
    ApplyGravity();
}

void UIGameplayParams::OnChangeSpeed() {
    const std::optional<float> value = ParseDecimalText(speed.text);
    speed.refused = !value;
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (!value || !cohort) return;
    if (SpeedSettings* record = CurrentSpeedRecord(*cohort)) record->levelSpeed = *value;
    // Runs even when no record was found, so a level in play still takes the typed speed.
    SetRunningLevelSpeed(*value);
}

void UIGameplayParams::OnMoveSensitivityChange() {
    const std::optional<float> value = ParseDecimalText(moveSensitivity.text);
    moveSensitivity.refused = !value;
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (value && cohort) cohort->mechanics.movementInfo.moveSensitivity = *value;
}

void UIGameplayParams::ResetToNormal() {
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    // CohortName drops the "(Clone)" of a working copy, which lets the lookup find the asset it
    // came from.
    const CohortDesign* asset = LoadNamedAsset<CohortDesign>(CohortSettings::kCohortsFolder, cohort->CohortName());
    if (asset) {
        cohort->gameplay.gravity = asset->gameplay.gravity;
        ApplyGravity();
        const LevelDesign* levelAsset = DesignData::LevelSettings().GetLevelDesign(asset->core.levelSettingsName);
        if (levelAsset && cohort->levelDesign) {
            // Replaces the speed records of every level, not just the one being tuned; the rest of
            // the level design stays.
            cohort->levelDesign->speedSettings = levelAsset->speedSettings;
            // The record is looked up again after the list was replaced, so the running level
            // receives the restored speed.
            if (const SpeedSettings* record = CurrentSpeedRecord(*cohort)) SetRunningLevelSpeed(record->levelSpeed);
        }
        cohort->mechanics.movementInfo.moveSensitivity = asset->mechanics.movementInfo.moveSensitivity;
    }
    Refresh();
}

void UIGameplayParams::GoBack() {
    gameObject()->SetActive(false);
}
