/*
 * Resolves, once per load, what a level index means in a cohort: whether it is a boss level, which
 * range, length and speed records apply, and the plan the track is built from. The constructors
 * delegate down to the one that takes a cohort, which copies the design's values into the record.
 * CustomLayers settles whether the ordinary layers are hand-made or drawn, and asks PatternLevel
 * when the design uses the pattern ranges.
 */
#include "level/LevelLoadedInfo.h"

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "level/PatternEntry.h"

namespace {

template <class Record>
std::optional<Record> CopyOf(const Record* record) {
    return record ? std::optional<Record>(*record) : std::nullopt;
}

// The custom level that the pattern of the display number's range names; nullptr (logged) when the
// design has no custom levels.
const CustomLevel* PatternLevel(const LevelDesign& design, int displayIndex) {
    const std::string level = "Level " + std::to_string(displayIndex) + ": ";
    if (design.customLevels.empty()) {
        eq::Log::Error(level + "the pattern ranges need custom levels; no ordinary layers");
        return nullptr;
    }
    const std::vector<std::string>* pattern = design.GetNewRangeSettingsPattern(displayIndex);
    if (!pattern || pattern->empty()) {
        eq::Log::Error(level + "empty level pattern; using the first custom level");
        return &design.customLevels.front();
    }
    const int count = static_cast<int>(pattern->size());
    const int offset = displayIndex - design.GetRangeMinLevelByDisplayIndex(displayIndex);
    // The pattern repeats along the range, and adding count keeps the index valid for a negative
    // offset. Example with 3 entries: offset 7 gives 1, the second entry, and offset -1 gives 2,
    // the last.
    const std::string& entry = (*pattern)[static_cast<std::size_t>((offset % count + count) % count)];
    const std::optional<int> number = ParsePatternEntry(entry);
    if (!number) {
        eq::Log::Error(level + "pattern entry \"" + entry +
                       "\" is not a number; using the first custom level");
        return &design.customLevels.front();
    }
    return design.GetCustomLevelByIndex(*number);
}

std::optional<std::vector<std::string>> CustomLayers(const LevelDesign& design, int displayIndex) {
    // A custom level for this very number is looked for first, so it wins over the pattern.
    if (displayIndex >= 0)
        for (const CustomLevel& custom : design.customLevels)
            if (custom.levelIndex == displayIndex) return custom.layers;
    if (!design.useNewRangeSettings) return std::nullopt;
    const CustomLevel* named = PatternLevel(design, displayIndex);
    return named ? named->layers : std::vector<std::string>();
}

}  // namespace

LevelLoadedInfo::LevelLoadedInfo() : LevelLoadedInfo(SavedData::Instance()->CurrentLevelIndex()) {}

LevelLoadedInfo::LevelLoadedInfo(int _levelIndex)
    : LevelLoadedInfo(_levelIndex, DesignData::LoadedCohort()) {}

LevelLoadedInfo::LevelLoadedInfo(int _levelIndex, const CohortDesign* _cohort) : levelIndex(_levelIndex) {
    if (!_cohort) return;
    const CoreDesign& core = _cohort->core;
    // The zero test must come before the remainder, which would otherwise divide by zero. The pace
    // counts display numbers: with a pace of 5, index 4 is level 5 and a boss level. Index 0 is
    // never one, even with a pace of 1.
    isBossLevel = core.enableBossLevel && levelIndex > 0 && core.bossLevelPace != 0 &&
                  displayIndex() % core.bossLevelPace == 0;
    if (!_cohort->levelDesign) return;
    const LevelDesign& design = *_cohort->levelDesign;
    if (!design.useNewRangeSettings) rangeSetting = CopyOf(design.GetLevelRangeSettings(levelIndex));
    lengthSettings = CopyOf(design.GetLevelLengthSettings(levelIndex));
    speedSettings = CopyOf(design.GetLevelSpeedSettings(levelIndex));
    // Reads isBossLevel, so this has to stay after the line that sets it.
    plan = LevelPlan{isBossLevel ? design.bossStartLayer : design.startLayer,
                     isBossLevel ? design.bossFinishLayer : design.finishLayer,
                     design.frontLayerNumber,
                     design.backLayerNumber,
                     _cohort->mechanics.movementInfo.useSplinePath,
                     CustomLayers(design, displayIndex())};
}

std::string LevelLoadedInfo::deathLayerName() const {
    const eq::GameObject* layer = deathLayer.get();
    return layer ? layer->name() : std::string();
}
