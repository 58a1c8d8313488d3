#pragma once
#include <string>
#include <string_view>

#include "design/DesignReads.h"
#include "engine/assets/Resources.h"

// A design asset that is looked up by name in a folder ("Settings/Cameras" + "Close"). A name without
// an asset gives nullptr quietly, so the caller reports the miss in its own words; a refused name or a
// broken asset still has its reasons logged. Names come from design data and from the debug panel.
// The name of a resource: the last part of its path ("Materials/Skins/Desert/Rail" is "Rail").
inline std::string_view ResourceNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

template <class T>
const T* LoadNamedAsset(std::string_view folder, std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string path = std::string(folder) + "/" + std::string(name);
    if (!eq::Resources::FindFile(path, {".json"})) return nullptr;
    return eq::Resources::Load<T>(path);
}
