/*
 * Hands out one changeable record per kind of settings, cloned from its asset on first access, so
 * that edits made at run time stay off the loaded asset. Later calls return the same record, which
 * makes a change visible to every caller.
 */
#include "core/DesignData.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/GameSettings.h"
#include "design/AiSettings.h"
#include "design/ReferencesSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

template <class T>
T& WorkingCopy(std::unique_ptr<T>& copy, std::string_view path) {
    // A failed load is logged once: the new record is kept like a clone, so the path is not tried
    // again until a reset.
    if (!copy) {
        const T* asset = eq::Resources::Load<T>(path);
        if (!asset) eq::Log::Error("DesignData: " + std::string(path) + " did not load; using a new record");
        copy = std::make_unique<T>(asset ? eq::Resources::Clone(*asset) : T{});
    }
    return *copy;
}

struct WorkingCopies {
    std::unique_ptr<GameSettings> gameSettings;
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

// Destroys the records, so references handed out earlier dangle; the next access clones afresh.
void DesignData::ResetForTests() {
    Copies() = WorkingCopies{};
}
