/*
 * Turns the names in a cohort's core record into its own copies of the designs, then announces the
 * cohort as loaded. It also derives cohort names from asset names and finds the selected
 * character's template.
 */
#include "design/CohortDesign.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CameraSettings.h"
#include "design/DesignData.h"
#include "design/LevelSettings.h"
#include "design/StoreSettings.h"

std::string CohortDesign::CohortNameOf(std::string_view _assetName) {
    // Without a "(" the search gives npos and the whole name is kept.
    return std::string(_assetName.substr(0, _assetName.find('(')));
}

void CohortDesign::SetupCohort() {
    const LevelDesign* level = DesignData::LevelSettings().GetLevelDesign(core.levelSettingsName);
    // A missing level design clears the one resolved earlier instead of leaving it in place.
    levelDesign = level ? std::optional<LevelDesign>(*level) : std::nullopt;
    artDesign = DesignData::ArtDesign().GetArtDesign(core.artSettingsName);
    cameraDesign = DesignData::CameraSettings().GetCameraDesign(core.cameraSettingsName);
    vibrationDesign = DesignData::VibrationSettings().GetVibration(core.vibrationSettingsName);
    aiDesign = DesignData::AiSettings().GetAiDesign(core.aiSettingsName);
    // Sent last, so listeners see the newly resolved designs and not the previous ones.
    ActionsController::Instance()->gameStateEvents().SendOnCohortLoaded();
}

void CohortDesign::SetCamera(std::string_view _cameraName) {
    cameraDesign = DesignData::CameraSettings().GetCameraDesign(_cameraName);
}

const std::string& CohortDesign::defaultCharacterPrefab() const {
    SavedData& saved = *SavedData::Instance();
    if (saved.SelectedCharacter().empty()) {
        saved.SetSelectedCharacter(playerEffects.defaultCharacter);
        saved.UnlockCharacter(playerEffects.defaultCharacter);
    }
    return DesignData::StoreSettings().GetStoreCharacterPrefab(saved.SelectedCharacter());
}
