/*
 * Makes the turning 3D copy of a character for the store and fits the camera that draws it.
 * ShowStorePreview hangs a stripped copy under a holder object, and the holder carries the
 * rotation. The caller keeps the reference it passes in, which is how the next call finds the copy
 * to destroy.
 */
#include "ui/pages/PrimaryStorePreview.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "player/Character.h"

namespace {

template <class T>
void RemoveAll(eq::GameObject& root) {
    for (T* component : root.GetComponentsInChildren<T>(true)) root.scene()->Destroy(component);
}

}  // namespace

void UIStoreChRotation::Update() {
    transform()->Rotate({0, rotSpeed * eq::Time::deltaTime(), 0});
}

void PrimaryStoreCamera::Start() {
    Fit();
}

void PrimaryStoreCamera::LateUpdate() {
    // The texture takes its size from the page's layout, which can come after the first frame.
    if (cam && cam->aspect() != fittedAspect_) Fit();
}

// Dividing by 200 turns hundredths into units and halves them, since an orthographic size is half
// the view's height. A width of 300 gives a half width of 1.5; at aspect 0.5 the size is 3, at
// aspect 2 it is 0.75 unless halfHeight is larger. An aspect of 0 falls back to halfHeight instead
// of dividing by it.
void PrimaryStoreCamera::Fit() {
    if (!cam) return;
    fittedAspect_ = cam->aspect();
    const float scale = transform()->parent() ? transform()->parent()->lossyScale().y : 1.0f;
    const float halfWidth = targetWidth / 200, halfHeight = targetHeight / 200;
    const float size = fittedAspect_ > 0 ? std::max(halfWidth / fittedAspect_, halfHeight) : halfHeight;
    cam->orthographicSize = size * scale;
}

eq::GameObject* ShowStorePreview(eq::Ref<eq::GameObject>& _current, eq::Transform* _container,
                                 const eq::Template* _template, float _rotSpeed) {
    // Done before the null checks, so a null template or container still clears the old preview.
    if (_current) _current->scene()->Destroy(_current.get());
    _current = eq::Ref<eq::GameObject>();
    if (!_container || !_template) return nullptr;
    eq::Scene& scene = *_container->gameObject()->scene();
    // Built under a hidden holder, so nothing of the copy wakes before it is stripped.
    eq::GameObject* holder = scene.CreateGameObject("Ch3d");
    holder->SetActive(false);
    holder->transform()->SetParent(_container, false);
    holder->SetLayer(_container->gameObject()->layer());
    eq::GameObject* model = eq::Instantiate(*_template, holder->transform());
    if (model) {
        RemoveAll<Character>(*model);
        RemoveAll<eq::Animator>(*model);
        RemoveAll<eq::Animation>(*model);
        // Joints go before the bodies they connect.
        RemoveAll<eq::Joint>(*model);
        RemoveAll<eq::Rigidbody>(*model);
        RemoveAll<eq::Collider>(*model);
        model->transform()->SetLocalPosition({0, 0, 0});
    }
    holder->transform()->SetLocalPosition({0, 0, 0});
    holder->transform()->SetLocalEulerAngles({0, 180, 0});
    holder->transform()->SetLocalScale({1, 1, 1});
    // The rotation sits on the holder, so the model keeps its own rotation and scale. If no model
    // could be made, an empty holder is still returned.
    holder->AddComponent<UIStoreChRotation>()->rotSpeed = _rotSpeed;
    holder->SetActive(true);
    _current = holder;
    return holder;
}
