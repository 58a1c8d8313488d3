#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/CohortDesign.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Reflect.h"

// The cohort catalogue ("Settings/CohortSettings") and the holder of the cohort in use. Cohorts are
// assets of the folder "Settings/Cohorts", listed here by resource path.
struct CohortSettings {
    static constexpr std::string_view kCohortsFolder = "Settings/Cohorts";

    // Drawn for a player without a saved cohort; every one of them can be drawn.
    std::vector<eq::AssetRef<CohortDesign>> liveCohorts;
    // Offered by the debug panel, which appends cohorts loaded by typed name.
    std::vector<eq::AssetRef<CohortDesign>> debugScreenCohorts;
    // The cohort in use (DesignData::LoadedCohort()); set at run time only.
    std::optional<CohortDesign> loadedCohort;

    // Chooses and sets up the cohort, then saves its cohort name so every later start loads it.
    void LoadCohort(std::string_view _savedCohort);
    // No saved cohort: a live cohort is drawn (or, with none, the main cohort is loaded). A name
    // without an asset loads the main cohort. The cohort is a working copy of its asset.
    void LoadWithLiveCohorts(std::string_view _savedCohort);
    // The publisher's assignment (which reaches the game empty), or the saved name when a debug
    // cohort is forced. The cohort carries its asset's own name.
    void LoadWithKestrane(std::string_view _savedCohort);

    template <class V>
    void Visit(V& v) {
        FIELD(liveCohorts);
        FIELD(debugScreenCohorts);
    }

private:
    // The asset "Settings/Cohorts/<name>", else the main cohort's, else (logged) a new cohort.
    CohortDesign CohortOrMain(std::string_view _cohortName) const;
    void SetupLoadedCohort(CohortDesign _cohort);
};
