#include "level/LevelLoadedInfo.h"

#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"

LevelLoadedInfo::LevelLoadedInfo() : LevelLoadedInfo(SavedData::Instance()->CurrentLevelIndex()) {}

LevelLoadedInfo::LevelLoadedInfo(int _levelIndex) : levelIndex(_levelIndex) {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    const CoreDesign& core = cohort->core;
    isBossLevel = core.enableBossLevel && levelIndex > 0 && core.bossLevelPace != 0 &&
                  displayIndex() % core.bossLevelPace == 0;
    usesPatternRanges_ = cohort->levelDesign && cohort->levelDesign->useNewRangeSettings;
}

const RangeSettings* LevelLoadedInfo::rangeSetting() const {
    CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort && !usesPatternRanges_ ? cohort->GetLevelRangeSettings(levelIndex) : nullptr;
}

const LevelLengthSettings* LevelLoadedInfo::lengthSettings() const {
    CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->GetLevelLengthSettings(levelIndex) : nullptr;
}

SpeedSettings* LevelLoadedInfo::speedSettings() const {
    CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->GetLevelSpeedSettings(levelIndex) : nullptr;
}

std::string LevelLoadedInfo::deathLayerName() const {
    const eq::GameObject* layer = deathLayer.get();
    return layer ? layer->name() : std::string();
}
