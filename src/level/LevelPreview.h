#pragma once
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

// How the designers' preview lays layers out in a grid.
struct LevelPreviewGridInfo {
    int gridHorizontalCellsNb = 1;
    float gridHorizontalDistance = 0;
    float gridVerticalDistance = 0;
    // Layer templates, as resource paths.
    std::vector<std::string> gridLayers;

    // Both exist and agree in cell count, distances and layers (the same templates in the same order).
    static bool AreTheSame(const LevelPreviewGridInfo* _gridInfo1, const LevelPreviewGridInfo* _gridInfo2);

    template <class V>
    void Visit(V& v) {
        FIELD(gridHorizontalCellsNb);
        FIELD(gridHorizontalDistance);
        FIELD(gridVerticalDistance);
        FIELD(gridLayers);
    }
};

// Which cohort's levels the preview shows.
struct LevelPreviewCohortInfo {
    std::string cohortName;
    std::string specificLevel;
    int rangeStartLevel = 0;
    int rangeEndLevel = 0;
    float levelHorizontalDistance = 0;
    float levelVerticalDistance = 0;
    bool showStartAndFinishLayers = false;

    template <class V>
    void Visit(V& v) {
        FIELD(cohortName);
        FIELD(specificLevel);
        FIELD(rangeStartLevel);
        FIELD(rangeEndLevel);
        FIELD(levelHorizontalDistance);
        FIELD(levelVerticalDistance);
        FIELD(showStartAndFinishLayers);
    }
};

// Holds the settings of the designers' level preview; the game never reads it.
class LevelPreview : public eq::Component {
public:
    bool enableVerticalDisplay = false;
    LevelPreviewGridInfo gridInfo;
    LevelPreviewCohortInfo showCohortInfo;

    template <class V>
    void Visit(V& v) {
        FIELD(enableVerticalDisplay);
        FIELD(gridInfo);
        FIELD(showCohortInfo);
    }
};
