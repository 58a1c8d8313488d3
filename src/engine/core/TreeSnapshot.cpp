/*
 * Records a tree as two flat lists, one of objects and one of components, and later puts the
 * recorded values back into the same tree. Take and Matches visit the live tree in the same
 * depth-first order, so entries pair up by position alone. Restore changes nothing unless Matches
 * succeeds.
 */
#include "engine/core/TreeSnapshot.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eq {

void TreeSnapshot::Take(const GameObject& root) {
    nodes_.clear();
    parts_.clear();
    TakeFrom(root);
}

void TreeSnapshot::TakeFrom(const GameObject& object) {
    // Skips the whole subtree, as MatchFrom does; the two must skip alike or the positions would
    // shift.
    if (object.IsDestroyed()) return;
    Transform* transform = object.transform();
    nodes_.push_back({transform, transform->localPosition(), transform->localRotation(),
                      transform->localScale(), object.activeSelf()});
    for (const auto& component : object.components())
        if (!component->IsDestroyed()) parts_.push_back({component.get(), component->enabled()});
    for (const Transform* child : transform->children()) TakeFrom(*child->gameObject());
}

bool TreeSnapshot::Matches(const GameObject& root) const {
    std::size_t node = 0, part = 0;
    // The walk finds extra or swapped entries; the size checks find recorded ones missing at the
    // end.
    return MatchFrom(root, node, part) && node == nodes_.size() && part == parts_.size();
}

// `node` and `part` are cursors shared by the whole recursion, each pointing at the next entry
// expected.
bool TreeSnapshot::MatchFrom(const GameObject& object, std::size_t& node, std::size_t& part) const {
    if (object.IsDestroyed()) return true;
    if (node >= nodes_.size() || nodes_[node].transform.get() != object.transform()) return false;
    ++node;
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        if (part >= parts_.size() || parts_[part].component.get() != component.get()) return false;
        ++part;
    }
    for (const Transform* child : object.transform()->children())
        if (!MatchFrom(*child->gameObject(), node, part)) return false;
    return true;
}

bool TreeSnapshot::Restore(GameObject& root) const {
    if (!Matches(root)) return false;
    // Starts at 1 because entry 0 is the root.
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        Transform* transform = node.transform.get();
        // Unchanged values are not set, which spares the subtree a stale matrix and a new
        // hierarchy version.
        if (transform->localPosition() != node.localPosition) transform->SetLocalPosition(node.localPosition);
        if (transform->localRotation() != node.localRotation) transform->SetLocalRotation(node.localRotation);
        if (transform->localScale() != node.localScale) transform->SetLocalScale(node.localScale);
        transform->gameObject()->SetActive(node.activeSelf);
    }
    for (const Part& part : parts_) {
        Component* component = part.component.get();
        if (component->enabled() != part.enabled) component->SetEnabled(part.enabled);
        component->CancelInvoke();
        // Started again, like a new component: its first frame calls wait for that.
        if (component != component->gameObject()->transform()) component->started_ = false;
    }
    // A separate pass, so each OnReuse sees the recorded switches back on all components.
    for (const Part& part : parts_) part.component.get()->OnReuse();
    return true;
}

}  // namespace eq
