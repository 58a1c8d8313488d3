#include "design/DesignData.h"

#include <memory>
#include <string>
#include <string_view>

#include "design/GameSettings.h"
#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/CameraSettings.h"
#include "design/CohortSettings.h"
#include "design/EnvironmentSettings.h"
#include "design/LevelSettings.h"
#include "design/ReferencesSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

template <class T>
T& WorkingCopy(std::unique_ptr<T>& copy, std::string_view path) {
    if (!copy) {
        const T* asset = eq::Resources::Load<T>(path);
        if (!asset) eq::Log::Error("DesignData: " + std::string(path) + " did not load; using a new record");
        copy = std::make_unique<T>(asset ? eq::Resources::Clone(*asset) : T{});
    }
    return *copy;
}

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

WorkingCopies& Copies() {
    static WorkingCopies copies;
    return copies;
}

}  // namespace

GameSettings& DesignData::Settings() {
    return WorkingCopy(Copies().gameSettings, "Settings/GameSettings");
}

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

CohortDesign* DesignData::LoadedCohort() {
    auto& loaded = CohortSettings().loadedCohort;
    return loaded ? &*loaded : nullptr;
}

void DesignData::ResetForTests() {
    Copies() = WorkingCopies{};
}
