/*
 * Hands out one shared, writable record per settings asset. Each accessor passes its slot in
 * Copies() to WorkingCopy, which loads and clones the asset on first use and returns the same
 * clone afterwards. ReloadAsset refreshes the cached asset and then assigns over an existing
 * clone, so references taken earlier stay valid and show the new values. ResetForTests destroys
 * the clones, so no reference may be kept across it.
 */
#include "design/DesignData.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/CameraSettings.h"
#include "design/CohortSettings.h"
#include "design/DesignReads.h"
#include "design/EnvironmentSettings.h"
#include "design/GameSettings.h"
#include "design/LevelSettings.h"
#include "design/ReferencesSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

// A failed load also fills the slot, so the new record is returned from then on without another
// try or log line, until a reload or a reset replaces it.
template <class T>
T& WorkingCopy(std::unique_ptr<T>& copy, std::string_view path) {
    if (!copy) {
        const T* asset = eq::Resources::Load<T>(path);
        if (!asset) eq::Log::Error("DesignData: " + std::string(path) + " did not load; using a new record");
        copy = std::make_unique<T>(asset ? eq::Resources::Clone(*asset) : T{});
    }
    return *copy;
}

// An empty slot means the record has not been asked for yet.
struct WorkingCopies {
    std::unique_ptr<GameSettings> gameSettings;
    std::unique_ptr<CohortSettings> cohortSettings;
    std::unique_ptr<LevelSettings> levelSettings;
    std::unique_ptr<EnvironmentSettings> environmentSettings;
    std::unique_ptr<ArtSettings> artSettings;
    std::unique_ptr<BossLevelSettings> bossLevelSettings;
    std::unique_ptr<CameraSettings> cameraSettings;
    std::unique_ptr<StoreSettings> storeSettings;
    std::unique_ptr<VibrationSettings> vibrationSettings;
    std::unique_ptr<ReferencesSettings> referencesSettings;
    std::unique_ptr<AiSettings> aiSettings;
};

// The static is built on the first call, so access does not depend on the order in which other
// sources initialise their globals.
WorkingCopies& Copies() {
    static WorkingCopies copies;
    return copies;
}

}  // namespace

GameSettings& DesignData::Settings() {
    return WorkingCopy(Copies().gameSettings, "Settings/GameSettings");
}

// The return type is looked up outside the class, so it names the struct even though the method
// has the same name.
CohortSettings& DesignData::CohortSettings() {
    return WorkingCopy(Copies().cohortSettings, "Settings/CohortSettings");
}

LevelSettings& DesignData::LevelSettings() {
    return WorkingCopy(Copies().levelSettings, "Settings/LevelSettings");
}

EnvironmentSettings& DesignData::EnvironmentSettings() {
    return WorkingCopy(Copies().environmentSettings, "Settings/EnvironmentSettings");
}

ArtSettings& DesignData::ArtDesign() {
    return WorkingCopy(Copies().artSettings, "Settings/ArtSettings");
}

BossLevelSettings& DesignData::BossLevelSettings() {
    return WorkingCopy(Copies().bossLevelSettings, "Settings/BossLevelSettings");
}

CameraSettings& DesignData::CameraSettings() {
    return WorkingCopy(Copies().cameraSettings, "Settings/CameraSettings");
}

StoreSettings& DesignData::StoreSettings() {
    return WorkingCopy(Copies().storeSettings, "Settings/StoreSettings");
}

VibrationSettings& DesignData::VibrationSettings() {
    return WorkingCopy(Copies().vibrationSettings, "Settings/VibrationSettings");
}

ReferencesSettings& DesignData::ReferencesSettings() {
    return WorkingCopy(Copies().referencesSettings, "Settings/ReferencesSettings");
}

AiSettings& DesignData::AiSettings() {
    return WorkingCopy(Copies().aiSettings, "Settings/AiSettings");
}

// The pointer leads into the catalogue's working copy, which this call creates if needed. Loading
// another cohort assigns over the same object, so a held pointer then shows the new cohort.
CohortDesign* DesignData::LoadedCohort() {
    auto& loaded = CohortSettings().loadedCohort;
    return loaded ? &*loaded : nullptr;
}

namespace {

// The cache's fresh asset becomes the working copy; what the run set on the old one is kept where
// the file does not hold it.
template <class T>
bool ReloadWorkingCopy(std::unique_ptr<T>& copy, std::string_view path, std::vector<eq::AssetError>& errors) {
    // Returning here leaves the working copy untouched, so the run goes on with its old values
    // when the file does not read.
    if (!eq::Resources::Reload<T>(path, errors)) return false;
    // Without a working copy, refreshing the cache is enough: the first access clones the fresh
    // asset.
    if (copy) {
        T fresh = eq::Resources::Clone(*eq::Resources::Load<T>(path));
        // CohortSettings::Visit leaves out loadedCohort, so the cohort in use has to be moved over
        // before the old copy is overwritten. The test is made at compile time because the other
        // records have no such member.
        if constexpr (std::is_same_v<T, ::CohortSettings>) fresh.loadedCohort = std::move(copy->loadedCohort);
        *copy = std::move(fresh);
    }
    return true;
}

// A text shorter than start is no match, since substr stops at the end of the text: "Settings"
// does not start with "Settings/Cohorts/".
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

bool DesignData::ReloadAsset(std::string_view path, std::vector<eq::AssetError>& errors) {
    WorkingCopies& c = Copies();
    if (path == "Settings/GameSettings") return ReloadWorkingCopy(c.gameSettings, path, errors);
    if (path == "Settings/CohortSettings") return ReloadWorkingCopy(c.cohortSettings, path, errors);
    if (path == "Settings/LevelSettings") return ReloadWorkingCopy(c.levelSettings, path, errors);
    if (path == "Settings/EnvironmentSettings") return ReloadWorkingCopy(c.environmentSettings, path, errors);
    if (path == "Settings/ArtSettings") return ReloadWorkingCopy(c.artSettings, path, errors);
    if (path == "Settings/BossLevelSettings") return ReloadWorkingCopy(c.bossLevelSettings, path, errors);
    if (path == "Settings/CameraSettings") return ReloadWorkingCopy(c.cameraSettings, path, errors);
    if (path == "Settings/StoreSettings") return ReloadWorkingCopy(c.storeSettings, path, errors);
    if (path == "Settings/VibrationSettings") return ReloadWorkingCopy(c.vibrationSettings, path, errors);
    if (path == "Settings/ReferencesSettings") return ReloadWorkingCopy(c.referencesSettings, path, errors);
    if (path == "Settings/AiSettings") return ReloadWorkingCopy(c.aiSettings, path, errors);
    // Cohorts, level designs and cameras have no slot here, so only the cached asset changes. The
    // cohort in use is a separate copy and keeps its values until a cohort is loaded again.
    if (StartsWith(path, "Settings/Cohorts/")) return eq::Resources::Reload<CohortDesign>(path, errors);
    if (StartsWith(path, "Settings/LevelSettings/"))
        return eq::Resources::Reload<LevelDesignSo>(path, errors);
    if (StartsWith(path, "Settings/Cameras/")) return eq::Resources::Reload<CameraDesign>(path, errors);
    // Resource paths carry no extension, so it is added to name the file: "Phrases/A" is reported
    // as "Phrases/A.json".
    errors.push_back({std::string(path) + ".json", "", "no design file of a kind that reloads"});
    return false;
}

void DesignData::ResetForTests() {
    // The loaded cohort goes too, because it lives inside the catalogue's copy.
    Copies() = WorkingCopies{};
}
