#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eq {

namespace {
// Room for the transform and the few components most objects have, made at once.
constexpr std::size_t kComponentsRoom = 4;

// RefreshActive's copies of long child lists, kept from walk to walk; scenes run on one thread.
std::vector<std::vector<Transform*>>& LongWalks() {
    static std::vector<std::vector<Transform*>> walks;
    return walks;
}
std::size_t g_longWalkDepth = 0;
}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->classIndex_ = detail::ComponentClassIndex(typeid(Transform));
    components_.reserve(kComponentsRoom);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " of " + name_ +
                   " is outside 0-31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    ++scene_->layerChanges_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->gameObject_ = this;
    added->classIndex_ = detail::ComponentClassIndex(typeid(*added));
    components_.push_back(std::move(component));
    transform_->MarkHierarchyChanged();
    scene_->OnComponentAdded(added);
    return added;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_->MarkHierarchyChanged();
    const Transform* parent = transform_->parent();
    RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        scene_->ObjectActivated(this);
    else
        scene_->ObjectDeactivated(this);
    // Callbacks may reparent, so the walk goes over a copy; most objects have a few children, copied
    // onto the stack. Longer lists go into kept lists, one for each such walk under way (deeper ones
    // and those a callback starts), so that switching an object on or off allocates nothing.
    constexpr std::size_t kOnStack = 16;
    const std::vector<Transform*>& live = transform_->children();
    std::array<Transform*, kOnStack> few;
    std::span<Transform* const> children;
    const bool kept = live.size() > kOnStack;
    if (!kept) {
        std::copy(live.begin(), live.end(), few.begin());
        children = std::span<Transform* const>(few.data(), live.size());
    } else {
        const std::size_t depth = g_longWalkDepth++;
        if (LongWalks().size() <= depth) LongWalks().resize(depth + 1);
        LongWalks()[depth].assign(live.begin(), live.end());
        children = LongWalks()[depth];  // its buffer stays put when the outer list grows
    }
    for (Transform* child : children) child->gameObject()->RefreshActive(now);
    if (kept) --g_longWalkDepth;
}

}  // namespace eq
