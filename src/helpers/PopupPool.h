#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eq {
class GameObject;
class Template;
class Transform;
}  // namespace eq

// Pop-ups made from one template under one parent (or at the scene's root), used again and again: a
// pop-up that is done hands itself to Finish, which switches a pooled one off instead of removing it,
// and Take switches a waiting one on again. The pool is filled ahead when a page or level opens, so
// pop-ups shown in play build nothing.
class PopupPool {
public:
    // Makes pop-ups until `count` wait under `parent` (null: at the scene's root), switched off.
    // Another template or parent than before starts the pool afresh (the pop-ups made for the old one
    // stay where they are).
    void Fill(const eq::Template* source, eq::Transform* parent, int count);
    // A waiting pop-up, switched on (its components' OnEnable run again) and moved after its siblings
    // so it shows on top, or a new one when none waits. Null without a template, or once the parent
    // has gone.
    eq::GameObject* Take();

    // A pop-up that is done: one a pool made switches off to wait for its next Take; any other leaves
    // the scene.
    static void Finish(eq::GameObject& popup);

    int size() const { return static_cast<int>(made_.size()); }

private:
    eq::GameObject* Make();
    bool ParentGone() const { return hasParent_ && !parent_; }

    const eq::Template* source_ = nullptr;
    eq::Ref<eq::Transform> parent_;
    bool hasParent_ = false;
    std::vector<eq::Ref<eq::GameObject>> made_;
};
