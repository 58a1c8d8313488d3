#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"

struct LevelDesign;

// The features of level building that the cohorts using a level design switch on.
struct LevelDesignUse {
    bool bossLevels = false;
    bool splinePath = false;
};

// Appends an error, naming the design (`_file` is its resource path) and the JSON path of the field,
// for every way the design breaks what level building needs: empty start and finish lists, templates that are
// not layers (or, for the spline path, have no path), lengths that can come out negative, random draws that
// can run out of templates, and patterns that are empty, not numbers, or have no custom levels to name.
void CheckLevelDesign(const LevelDesign& _design, LevelDesignUse _use, std::string_view _file,
                      std::vector<eq::AssetError>& _errors);
