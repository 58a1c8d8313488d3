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

// Builds the template where `standIn`'s object is, for a part of the scene made the first time it is
// needed: under the same parent, at the same place among its siblings, with the same name, and with
// the stand-in's turn (Scene::TurnScope), so it acts as if it had been built with the scene. The
// stand-in's object is destroyed. Nothing else of the stand-in's object carries over.
GameObject* InstantiateInPlaceOf(const Template& source, Component& standIn);

// Builds into `scene` and appends the errors instead of logging them.
GameObject* Instantiate(const Template& source, Scene& scene, Transform* parent,
                        std::vector<AssetError>& errors);

}  // namespace eq
