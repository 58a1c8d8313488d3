#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "design/CameraDesign.h"
#include "engine/assets/Reflect.h"

// "Settings/CameraSettings": the camera designs, each an asset of the folder "Settings/Cameras".
struct CameraSettings {
    // The design of the asset "Settings/Cameras/<_name>", named; nothing (logged) when there is none.
    std::optional<CameraDesign> GetCameraDesign(std::string_view _name) const;
    // Every camera design of the folder, named and sorted by name; read from the folder once.
    const std::vector<CameraDesign>& cameraDesign();

    template <class V>
    void Visit(V&) {}

private:
    std::vector<CameraDesign> loadedCds;
    bool didLoadCds = false;
};
