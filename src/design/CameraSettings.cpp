/*
 * Loads camera designs from their asset folder, either one by name or the whole folder into a list
 * kept for later calls.
 */
#include "design/CameraSettings.h"

#include <string>

#include "design/NamedAsset.h"
#include "engine/core/Log.h"

namespace {
constexpr std::string_view kCamerasFolder = "Settings/Cameras";
}  // namespace

std::optional<CameraDesign> CameraSettings::GetCameraDesign(std::string_view _name) const {
    const CameraDesign* asset = LoadNamedAsset<CameraDesign>(kCamerasFolder, _name);
    if (!asset) {
        eq::Log::Error("Camera Settings: " + std::string(_name) + " not found!");
        return std::nullopt;
    }
    // The loaded asset is const, so the name is set on a copy.
    CameraDesign design = *asset;
    design.name = std::string(_name);
    return design;
}

const std::vector<CameraDesign>& CameraSettings::cameraDesign() {
    if (!didLoadCds) {
        // A separate flag, so a folder that turned out empty is not read again.
        didLoadCds = true;
        for (const auto& [name, asset] : eq::Resources::LoadAll<CameraDesign>(kCamerasFolder)) {
            loadedCds.push_back(*asset);
            loadedCds.back().name = name;
        }
    }
    return loadedCds;
}
