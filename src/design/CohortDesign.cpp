#include "design/CohortDesign.h"

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CameraSettings.h"
#include "design/LevelSettings.h"
#include "design/RangeRule.h"
#include "design/StoreSettings.h"
#include "engine/core/Random.h"

namespace {

const std::string kNoPath;
const std::vector<CustomLevel> kNoCustomLevels;

const std::string& RandomEntry(const std::vector<std::string>& layers) {
    if (layers.empty()) return kNoPath;
    return layers[static_cast<std::size_t>(eq::Random::Range(0, static_cast<int>(layers.size())))];
}

}  // namespace

std::string CohortDesign::CohortNameOf(std::string_view _assetName) {
    return std::string(_assetName.substr(0, _assetName.find('(')));
}

void CohortDesign::SetupCohort() {
    const LevelDesign* level = DesignData::LevelSettings().GetLevelDesign(core.levelSettingsName);
    levelDesign = level ? std::optional<LevelDesign>(*level) : std::nullopt;
    artDesign = DesignData::ArtDesign().GetArtDesign(core.artSettingsName);
    cameraDesign = DesignData::CameraSettings().GetCameraDesign(core.cameraSettingsName);
    vibrationDesign = DesignData::VibrationSettings().GetVibration(core.vibrationSettingsName);
    aiDesign = DesignData::AiSettings().GetAiDesign(core.aiSettingsName);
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

LevelLengthSettings* CohortDesign::GetLevelLengthSettings(int _levelIndex) {
    return levelDesign ? FindByRange(levelDesign->lengthSettings, _levelIndex + 1) : nullptr;
}

RangeSettings* CohortDesign::GetLevelRangeSettings(int _levelIndex) {
    LevelRangeSettings* range =
        levelDesign ? FindByRange(levelDesign->rangeSettings, _levelIndex + 1) : nullptr;
    return range ? &range->settings : nullptr;
}

SpeedSettings* CohortDesign::GetLevelSpeedSettings(int _levelIndex) {
    return levelDesign ? FindByRange(levelDesign->speedSettings, _levelIndex + 1) : nullptr;
}

const std::vector<std::string>* CohortDesign::GetNewRangeSettingsPattern(int _displayIndex) {
    const LevelRangeSettings* range =
        levelDesign ? FindByRange(levelDesign->rangeSettings, _displayIndex) : nullptr;
    return range ? &range->newRangeSettings.endlessLevelPattern : nullptr;
}

int CohortDesign::GetRangeMinLevelByDisplayIndex(int _displayIndex) const {
    if (!levelDesign) return 0;
    for (const LevelRangeSettings& range : levelDesign->rangeSettings)
        if (range.startLevel <= _displayIndex && _displayIndex <= range.endLevel) return range.startLevel;
    return 0;
}

const CustomLevel* CohortDesign::GetCustomLevelByIndex(int _index) const {
    if (!levelDesign || levelDesign->customLevels.empty()) return nullptr;
    for (const CustomLevel& level : levelDesign->customLevels)
        if (level.levelIndex == _index) return &level;
    return &levelDesign->customLevels.front();
}

LevelLengthSettings* CohortDesign::GetBossLevelLengthSettings(int _levelIndex) {
    return bossLevelDesign ? FindByRange(bossLevelDesign->lengthSettings, _levelIndex + 1) : nullptr;
}

RangeSettings* CohortDesign::GetBossLevelRangeSettings(int _levelIndex) {
    LevelRangeSettings* range =
        bossLevelDesign ? FindByRange(bossLevelDesign->rangeSettings, _levelIndex + 1) : nullptr;
    return range ? &range->settings : nullptr;
}

SpeedSettings* CohortDesign::GetBossLevelSpeed(int _levelIndex) {
    return bossLevelDesign ? FindByRange(bossLevelDesign->speedSettings, _levelIndex + 1) : nullptr;
}

const std::string& CohortDesign::ldStartLayer() const {
    return levelDesign ? RandomEntry(levelDesign->startLayer) : kNoPath;
}

const std::string& CohortDesign::ldFinishLayer() const {
    return levelDesign ? RandomEntry(levelDesign->finishLayer) : kNoPath;
}

const std::string& CohortDesign::ldBossStartLayer() const {
    return levelDesign ? RandomEntry(levelDesign->bossStartLayer) : kNoPath;
}

const std::string& CohortDesign::ldBossFinishLayer() const {
    return levelDesign ? RandomEntry(levelDesign->bossFinishLayer) : kNoPath;
}

const std::vector<CustomLevel>& CohortDesign::ldCustomLevels() const {
    return levelDesign ? levelDesign->customLevels : kNoCustomLevels;
}
