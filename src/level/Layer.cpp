/*
 * Measures a layer, finds its corner, dresses it in a skin and tells its level when the character
 * touches it. For dressing, the skin is asked by object name for a replacement of each skinnable
 * part: if there is one, it is built in the old part's place and the old part is destroyed,
 * otherwise the part itself changes its skin.
 */
#include "level/Layer.h"

#include <cmath>
#include <string>
#include <vector>

#include "design/EnvironmentSettings.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/LayerCornerTrigger.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/SkinableObject.h"

// Falling back to the layer's own position makes Length 0 and puts HalfPoint at the layer's z.
glm::vec3 Layer::EndPointWorld() const {
    const eq::Transform* end = endPoint.get();
    return end ? end->position() : transform()->position();
}

// The pose's translation cancels in the difference. At unit scale, a quarter turn about y takes a
// local end of (0, 0, 10) to a world offset of (10, 0, 0), and the second pass takes that to (0,
// 0, -10), so the length is 10, as for an unturned layer.
float Layer::Length() const {
    const eq::Transform* own = transform();
    const glm::vec3 a = own->TransformPoint(EndPointWorld());
    const glm::vec3 b = own->TransformPoint(own->position());
    return std::abs(a.z - b.z);
}

float Layer::HalfPoint() const {
    return EndPointWorld().z - Length() * 0.5f;
}

LayerCornerType Layer::CornerType() const {
    const LayerCornerTrigger* corner = gameObject()->GetComponentInChildren<LayerCornerTrigger>();
    return corner ? corner->cornerType : LayerCornerType::None;
}

void Layer::InitLayer(LayerCreationType _layerCreationType) {
    layerCreationType = _layerCreationType;
}

void Layer::SetSkin() {
    LevelManager* levelManager = LevelManager::Instance();
    if (EnvironmentDesign* skin = levelManager ? levelManager->loadedEnvironmentSkin() : nullptr)
        SetSkin(*skin);
}

void Layer::SetSkin(EnvironmentDesign& _skin) {
    // Collected before any change: replacement parts must not be dressed twice.
    const std::vector<SkinableObject*> parts = gameObject()->GetComponentsInChildren<SkinableObject>();
    for (SkinableObject* part : parts) {
        eq::GameObject* old = part->gameObject();
        const std::string* replacementPath = _skin.GetSkinPrefab(old->name());
        if (!replacementPath) {
            part->ChangeSkin(_skin);
            continue;
        }
        const eq::TemplateRef replacementTemplate(*replacementPath);
        eq::GameObject* replacement = eq::Instantiate(replacementTemplate, old->transform()->parent());
        if (!replacement) continue;  // logged by Instantiate; the old part stays
        eq::Transform* placed = replacement->transform();
        placed->SetPositionAndRotation(old->transform()->position(), old->transform()->rotation());
        // The replacement has the same parent as the old part, so the old local scale fits it
        // unchanged.
        placed->SetLocalScale(old->transform()->localScale());
        if (auto* skinable = replacement->GetComponent<SkinableObject>())
            skinable->ChangeSkin(_skin);
        else
            eq::Log::Error("Skin " + _skin.environtmentName + ": replacement " + *replacementPath +
                           " has no SkinableObject");
        // Comes last because the old part's parent, pose and scale are read above. When no
        // replacement could be built, the loop has already moved on and the old part is kept.
        old->scene()->Destroy(old);
    }
}

// A layer with no Level above it ignores the touch.
void Layer::OnTouchedByGroundCheck(eq::Transform* _character) {
    if (Level* level = gameObject()->GetComponentInParent<Level>()) level->SetTouchingLayer(this, _character);
}
