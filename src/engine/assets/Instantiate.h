#pragma once
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"

namespace eq {

class Scene;

// Builds the template's whole tree under `parent` (in the parent's scene, else the active one): objects,
// components and their fields, then references; only then do the new components wake (Awake, OnEnable).
// Errors (bad fields, unresolvable references, unknown methods) are logged; what could be built is kept.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// The same for a template reference; nullptr when it is empty or does not load.
GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);

// The component T of the new root, or nullptr.
template <class T>
T* Instantiate(const Template& source, Transform* parent = nullptr) {
    GameObject* root = Instantiate(source, parent);
    return root ? root->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const TemplateRef& source, Transform* parent = nullptr) {
    GameObject* root = Instantiate(source, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

// Copies a live object by writing its reflected fields and building anew, so state that is not
// reflected is not copied. References into the copied tree point into the copy; others stay as they are.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// Builds into `scene` and appends the errors instead of logging them.
GameObject* Instantiate(const Template& source, Scene& scene, Transform* parent,
                        std::vector<AssetError>& errors);

}  // namespace eq
