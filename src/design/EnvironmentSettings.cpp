/*
 * Finds environment skins by name, and a skin's materials and parts through name-to-path maps
 * filled on demand from its lists.
 */
#include "design/EnvironmentSettings.h"

#include "design/CatalogueLookup.h"
#include "design/NamedAsset.h"

namespace {

// The result points into the map and holds only until the next rebuild. When two paths end in the
// same name, emplace keeps the first.
const std::string* Lookup(std::map<std::string, std::string, std::less<>>& byName,
                          const std::vector<std::string>& paths, std::string_view name) {
    if (byName.size() != paths.size()) {
        byName.clear();
        for (const std::string& path : paths)
            if (!path.empty()) byName.emplace(ResourceNameOf(path), path);
    }
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second;
}

}  // namespace

const std::string* EnvironmentDesign::GetSkinMaterial(std::string_view _name) {
    return Lookup(skinMatDict, skinMaterials, _name);
}

const std::string* EnvironmentDesign::GetSkinPrefab(std::string_view _name) {
    // Searches the override list; skinPrefabs is not consulted.
    return Lookup(skinPrefabDict, androidSkinPrefabsOverrides, _name);
}

EnvironmentDesign& EnvironmentSettings::GetEnvironmentSkin(std::string_view _name) {
    return FindOrFirst(environmentSkins, &EnvironmentDesign::environtmentName, _name,
                       [&] { return "Environtment Skin " + std::string(_name) + " not found!"; });
}
