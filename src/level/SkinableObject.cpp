#include "level/SkinableObject.h"

#include <vector>

#include "design/EnvironmentSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/LevelManager.h"

namespace {

void DressRenderer(eq::MeshRenderer& renderer, EnvironmentDesign& skin) {
    std::vector<eq::Material> materials;
    materials.reserve(renderer.sharedMaterials().size());
    for (const eq::Material& slot : renderer.sharedMaterials()) {
        // Instance copies carry a suffix ("Ground (Instance)"); the skin knows materials by base name.
        const std::string* path = skin.GetSkinMaterial(eq::Material::BaseName(slot.name));
        const eq::Material* replacement = path ? eq::Resources::Load<eq::Material>(*path) : nullptr;
        if (path && !replacement)
            eq::Log::Error("Skin " + skin.environtmentName + ": material " + *path + " does not load");
        materials.push_back(replacement ? *replacement : slot);
    }
    renderer.SetSharedMaterials(std::move(materials));
}

}  // namespace

void SkinableObject::ChangeSkin() {
    LevelManager* levelManager = LevelManager::Instance();
    if (EnvironmentDesign* skin = levelManager ? levelManager->loadedEnvironmentSkin() : nullptr)
        ChangeSkin(*skin);
}

void SkinableObject::ChangeSkin(EnvironmentDesign& _skin) {
    for (eq::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<eq::MeshRenderer>())
        DressRenderer(*renderer, _skin);
    if (eq::MeshRenderer* extra = smr.get()) DressRenderer(*extra, _skin);
}
