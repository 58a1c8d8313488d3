#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eq {
class GameObject;
class Template;
class Transform;
}  // namespace eq

// Pop-ups made from one template under one parent, used again and again: a pop-up that is done
// switches its object off instead of leaving the scene, and Take switches a waiting one on again. The
// pool is filled ahead when a page opens, so pop-ups shown in play build nothing.
class PopupPool {
public:
    // Makes pop-ups until `count` wait under `parent`, switched off. Another template or parent than
    // before starts the pool afresh (the pop-ups made for the old one stay where they are).
    void Fill(const eq::Template* source, eq::Transform* parent, int count);
    // A waiting pop-up, switched on (its components' OnEnable run again) and moved after its siblings
    // so it shows on top, or a new one when none waits. Null without a template or parent.
    eq::GameObject* Take();

    int size() const { return static_cast<int>(made_.size()); }

private:
    eq::GameObject* Make();

    const eq::Template* source_ = nullptr;
    eq::Ref<eq::Transform> parent_;
    std::vector<eq::Ref<eq::GameObject>> made_;
};
