#pragma once
#include <optional>
#include <string>
#include <vector>

#include "design/LevelDesign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SplinePath;
struct CohortDesign;

// What building a level reads of the cohort, resolved for that level when it is loaded.
struct LevelPlan {
    // The candidates for the first and the last layer: the boss lists on a boss level.
    std::vector<std::string> startLayers;
    std::vector<std::string> finishLayers;
    // Created layers required ahead of, and kept behind, the layer the character is on.
    int frontLayerNumber = 0;
    int backLayerNumber = 0;
    // The cohort's movement follows a spline path, so the level builds one.
    bool useSplinePath = false;
    // Hand-made layers in track order: the custom level of the level's display number, else, with the
    // pattern ranges, the one the range's pattern names (none, logged, when the design cannot name
    // one). Unset: the layers are drawn from the range record.
    std::optional<std::vector<std::string>> customLayers;
};

// The record of one loaded level, made anew at every load from a level index and a cohort. Its
// records are copies taken then, so the level stands on its own when the cohort, or a list of it, is
// replaced; a change to the cohort's own records (the debug speed tuner's) reaches the next load.
class LevelLoadedInfo {
public:
    // The saved level index, in the loaded cohort.
    LevelLoadedInfo();
    // In the loaded cohort.
    explicit LevelLoadedInfo(int _levelIndex);
    // Without a cohort, or one without a level design, only the index is set.
    LevelLoadedInfo(int _levelIndex, const CohortDesign* _cohort);

    int levelIndex = 0;
    bool isBossLevel = false;
    // Each empty when the level design has no entry for it; the range record also with the pattern
    // ranges.
    std::optional<RangeSettings> rangeSetting;
    std::optional<LevelLengthSettings> lengthSettings;
    std::optional<SpeedSettings> speedSettings;
    // Set only when the cohort's movement follows the spline path.
    eq::Ref<SplinePath> levelSpline;
    // No part of the game sets it.
    eq::Ref<eq::GameObject> deathLayer;
    // Empty when the cohort has no level design.
    std::optional<LevelPlan> plan;

    int displayIndex() const { return levelIndex + 1; }
    std::string deathLayerName() const;
};
