#pragma once
#include <vector>

#include "engine/assets/AssetError.h"

// The checks of the design data that span several files, for --validate-assets: the files the game
// cannot start without (its scene, its settings, the main cohort, an art design), the worlds of the
// cohorts (gravity, the character's scale), every level design
// as the cohorts that use it need it (boss levels, the spline path), cohorts naming a level design
// that does not exist, the skin lists of the art designs, and the materials, skies and replacement
// parts the environment skins name. Files that do not read at all are left to their own kind's check.
std::vector<eq::AssetError> ValidateLevelData();
