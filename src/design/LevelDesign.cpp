/*
 * Finds the settings that apply to a level by searching lists of level ranges. The ranges are
 * matched against display numbers, so methods taking a level index add 1 first (index 4 is looked
 * up as 5), while methods taking a display index pass it on unchanged.
 */
#include "design/LevelDesign.h"

#include "design/RangeRule.h"

const LevelLengthSettings* LevelRangeLists::GetLevelLengthSettings(int _levelIndex) const {
    return FindByRange(lengthSettings, _levelIndex + 1);
}

const RangeSettings* LevelRangeLists::GetLevelRangeSettings(int _levelIndex) const {
    const LevelRangeSettings* range = FindByRange(rangeSettings, _levelIndex + 1);
    return range ? &range->settings : nullptr;
}

const SpeedSettings* LevelRangeLists::GetLevelSpeedSettings(int _levelIndex) const {
    return FindByRange(speedSettings, _levelIndex + 1);
}

// Gives write access to the stored entry, so a change shows in later lookups.
SpeedSettings* LevelRangeLists::GetLevelSpeedSettings(int _levelIndex) {
    return FindByRange(speedSettings, _levelIndex + 1);
}

const std::vector<std::string>* LevelRangeLists::GetNewRangeSettingsPattern(int _displayIndex) const {
    const LevelRangeSettings* range = FindByRange(rangeSettings, _displayIndex);
    return range ? &range->newRangeSettings.endlessLevelPattern : nullptr;
}

// Both ends belong to a range: with 1-10 and 11-20, display index 11 gives 11. The first match
// wins, and 0 means no range holds it.
int LevelRangeLists::GetRangeMinLevelByDisplayIndex(int _displayIndex) const {
    for (const LevelRangeSettings& range : rangeSettings)
        if (range.startLevel <= _displayIndex && _displayIndex <= range.endLevel) return range.startLevel;
    return 0;
}

const CustomLevel* LevelDesign::GetCustomLevelByIndex(int _index) const {
    for (const CustomLevel& level : customLevels)
        if (level.levelIndex == _index) return &level;
    // An index without its own entry gets the first custom level, so nullptr comes back only from
    // an empty list.
    return customLevels.empty() ? nullptr : &customLevels.front();
}
