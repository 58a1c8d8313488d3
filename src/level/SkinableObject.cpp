#include "level/SkinableObject.h"

#include <cstddef>
#include <vector>

#include "design/EnvironmentSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/LevelManager.h"

namespace {

// The skin's material for a slot, or null when the skin keeps the slot's own.
const eq::Material* SkinMaterial(const eq::Material& slot, EnvironmentDesign& skin) {
    // Instance copies carry a suffix ("Ground (Instance)"); the skin knows materials by base name.
    const std::string* path = skin.GetSkinMaterial(eq::Material::BaseName(slot.name));
    const eq::Material* replacement = path ? eq::Resources::Load<eq::Material>(*path) : nullptr;
    if (path && !replacement)
        eq::Log::Error("Skin " + skin.environtmentName + ": material " + *path + " does not load");
    return replacement;
}

void DressRenderer(eq::MeshRenderer& renderer, EnvironmentDesign& skin) {
    const std::vector<eq::Material>& slots = renderer.sharedMaterials();
    // A renderer the skin changes nothing of keeps its materials as they are.
    std::vector<eq::Material> materials;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const eq::Material* replacement = SkinMaterial(slots[i], skin);
        if (!replacement && materials.empty()) continue;
        if (materials.empty()) {
            materials.reserve(slots.size());
            materials.assign(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(i));
        }
        materials.push_back(replacement ? *replacement : slots[i]);
    }
    if (!materials.empty()) renderer.SetSharedMaterials(std::move(materials));
}

}  // namespace

void SkinableObject::ChangeSkin() {
    LevelManager* levelManager = LevelManager::Instance();
    if (EnvironmentDesign* skin = levelManager ? levelManager->loadedEnvironmentSkin() : nullptr)
        ChangeSkin(*skin);
}

void SkinableObject::ChangeSkin(EnvironmentDesign& _skin) {
    // Collected into room kept from the part before: a layer dresses many parts.
    thread_local std::vector<eq::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers);
    for (eq::MeshRenderer* renderer : renderers) DressRenderer(*renderer, _skin);
    if (eq::MeshRenderer* extra = smr.get()) DressRenderer(*extra, _skin);
}
