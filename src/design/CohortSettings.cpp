/*
 * Picks the cohort for the run and keeps it in loadedCohort. Each load path turns a saved, drawn
 * or configured name into a copy of the cohort's asset and hands it to SetupLoadedCohort, which
 * stores it before running its setup. The main cohort's name comes from DesignData::Settings() and
 * is the fallback for a name without an asset.
 */
#include "design/CohortSettings.h"

#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "core/SavedData.h"
#include "design/NamedAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

constexpr std::string_view kCopySuffix = "(Clone)";

// Copies the asset before setting the name, so the loaded record stays unchanged. The name is the
// one looked up, whatever the asset itself held.
std::optional<CohortDesign> LoadCohortAsset(std::string_view _cohortName) {
    const CohortDesign* asset = LoadNamedAsset<CohortDesign>(CohortSettings::kCohortsFolder, _cohortName);
    if (!asset) return std::nullopt;
    CohortDesign cohort = *asset;
    cohort.name = std::string(_cohortName);
    return cohort;
}

CohortDesign WorkingCopy(CohortDesign cohort) {
    cohort.name += kCopySuffix;
    return cohort;
}

}  // namespace

// The name to save is read from loadedCohort after the load, so after a fallback the cohort really
// in use is saved, not the name asked for.
void CohortSettings::LoadCohort(std::string_view _savedCohort) {
    LoadWithLiveCohorts(_savedCohort);
    SavedData::Instance()->SetCohortName(loadedCohort->CohortName());
}

void CohortSettings::LoadWithLiveCohorts(std::string_view _savedCohort) {
    std::string cohortName(_savedCohort);
    if (cohortName.empty()) {
        if (!liveCohorts.empty()) {
            // Any live cohort may come up, the last one included.
            const auto& drawn = liveCohorts[static_cast<std::size_t>(
                eq::Random::Range(0, static_cast<int>(liveCohorts.size())))];
            // A drawn reference without an asset is not drawn again: control falls through to the
            // main cohort below.
            if (const CohortDesign* asset = drawn.Get()) {
                CohortDesign cohort = *asset;
                cohort.name = std::string(ResourceNameOf(drawn.path()));
                SetupLoadedCohort(WorkingCopy(std::move(cohort)));
                return;
            }
        }
        cohortName = DesignData::Settings().mainCohort;
    }
    SetupLoadedCohort(WorkingCopy(CohortOrMain(cohortName)));
    eq::Log::Error("Loaded Cohort: " + loadedCohort->CohortName());
}

void CohortSettings::LoadWithKestrane(std::string_view _savedCohort) {
    std::string cohortName(_savedCohort);
    if (cohortName.empty()) {
        // The publisher's assignment reaches the game only through the saved name, so on this path it
        // is empty, which (like its "Control 1") stands for the main cohort.
        cohortName = DesignData::Settings().mainCohort;
        // A forced debug name replaces the main cohort only when the argument was empty; a name
        // passed in by the caller wins.
        if (SavedData::Instance()->ForceDebugCohort()) cohortName = SavedData::Instance()->CohortName();
    }
    SetupLoadedCohort(CohortOrMain(cohortName));
    eq::Log::Error("Loaded Cohort: " + loadedCohort->CohortName());
}

CohortDesign CohortSettings::CohortOrMain(std::string_view _cohortName) const {
    if (std::optional<CohortDesign> cohort = LoadCohortAsset(_cohortName)) return *std::move(cohort);
    const std::string& mainCohort = DesignData::Settings().mainCohort;
    eq::Log::Error("Cohort Settings: " + std::string(_cohortName) + " not found! Loading " + mainCohort);
    if (std::optional<CohortDesign> cohort = LoadCohortAsset(mainCohort)) return *std::move(cohort);
    eq::Log::Error("Cohort Settings: the main cohort " + mainCohort + " not found!");
    // Callers store the result without a check, so a default record under the main name is
    // returned even when both lookups fail.
    CohortDesign cohort;
    cohort.name = mainCohort;
    return cohort;
}

void CohortSettings::SetupLoadedCohort(CohortDesign _cohort) {
    // Handlers of onCohortLoaded read the cohort through the registry, so it is in place first.
    loadedCohort = std::move(_cohort);
    loadedCohort->SetupCohort();
}
