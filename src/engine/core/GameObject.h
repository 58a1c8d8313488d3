#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eq {

class Scene;

// A named node of the scene with a tag, a layer (0-31), an active switch, a Transform and components.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Marked by Destroy; the object leaves the scene at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(Component::Create<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (T* typed = ComponentCast<T>(component.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (T* typed = ComponentCast<T>(component.get())) found.push_back(typed);
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children())
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // The same into `found`, emptied first, so a list kept by the caller is filled without allocating.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = transform_; node; node = node->parent())
            if (T* found = node->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (T* typed = ComponentCast<T>(component.get())) found.push_back(typed);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(found, includeInactive);
    }
    // Re-derives activeInHierarchy below a change and sends the enable and disable calls.
    void RefreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool freeing_ = false;  // picked up by the scene's end of frame, to be freed in that sweep
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace eq
