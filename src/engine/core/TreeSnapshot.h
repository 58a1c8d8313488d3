#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace eq {

class Component;
class GameObject;
class Transform;

// What play changes in a tree that is kept to be used again: the local pose and active switch of each
// object below the root, and each component's enabled switch. Taken once, when the tree is as new;
// putting it back leaves the tree as it was then, with each component's own state reset through
// Component::OnReuse, and each component waiting for Start again as a new one does (Awake is not
// called again). Objects marked destroyed are left out of both.
class TreeSnapshot {
public:
    void Take(const GameObject& root);
    // The tree still holds exactly the objects and components it held when taken, in the same order.
    bool Matches(const GameObject& root) const;
    // Puts the poses and switches back (the root's pose and switch stay as they are), drops the
    // delayed calls of every component, then calls OnReuse on each. Call it while the root is inactive,
    // so that no enable or disable call runs half way through; false when the tree does not match.
    bool Restore(GameObject& root) const;

private:
    struct Node {
        Ref<Transform> transform;
        glm::vec3 localPosition;
        glm::quat localRotation;
        glm::vec3 localScale;
        bool activeSelf;
    };
    struct Part {
        Ref<Component> component;
        bool enabled;
    };
    void TakeFrom(const GameObject& object);
    bool MatchFrom(const GameObject& object, std::size_t& node, std::size_t& part) const;

    std::vector<Node> nodes_;  // depth first, the root first
    std::vector<Part> parts_;  // in the same order, each object's components in its own order
};

}  // namespace eq
