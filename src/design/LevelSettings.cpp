/*
 * Finds a level design by name through the named-asset loader; the returned pointer leads into the
 * loaded asset, so callers don't own it.
 */
#include "design/LevelSettings.h"

#include <string>

#include "design/LevelDesign.h"
#include "design/NamedAsset.h"
#include "engine/core/Log.h"

const LevelDesign* LevelSettings::GetLevelDesign(std::string_view _name) const {
    if (const auto* asset = LoadNamedAsset<LevelDesignSo>("Settings/LevelSettings", _name))
        return &asset->levelDesign;
    eq::Log::Error("Level Settings: " + std::string(_name) + " not found!");
    return nullptr;
}
