#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SplinePath;
struct LevelLengthSettings;
struct RangeSettings;
struct SpeedSettings;

// The record of one loaded level, made anew at every load from the saved level index and the loaded
// cohort. The range, length and speed records are looked up in the loaded cohort on every read, so
// they are always the cohort's own records of this level (changes to them, as the debug speed tuner
// makes, apply at once) and never outlive a cohort or list that was replaced.
class LevelLoadedInfo {
public:
    // Takes the saved level index.
    LevelLoadedInfo();
    explicit LevelLoadedInfo(int _levelIndex);

    int levelIndex = 0;
    bool isBossLevel = false;
    // Set only when the cohort's movement follows the spline path.
    eq::Ref<SplinePath> levelSpline;
    // No part of the game sets it.
    eq::Ref<eq::GameObject> deathLayer;

    int displayIndex() const { return levelIndex + 1; }
    // Null with the pattern ranges, and when the cohort has no level design.
    const RangeSettings* rangeSetting() const;
    const LevelLengthSettings* lengthSettings() const;
    SpeedSettings* speedSettings() const;
    std::string deathLayerName() const;

private:
    bool usesPatternRanges_ = false;
};
