/*
 * Keeps a list of the pop-ups built from one template, where being switched off is what marks one
 * as waiting. Fill builds them ahead, Take reuses or builds one, and Finish switches it off again.
 * Finish is static and knows no pool, so it tells pooled pop-ups by the marker component that Make
 * adds.
 */
#include "helpers/PopupPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {
// Marks the pop-ups a pool made.
class PooledPopup : public eq::Component {};
}  // namespace

void PopupPool::Fill(const eq::Template* source, eq::Transform* parent, int count) {
    // parent_ reads as null once the parent is gone, so hasParent_ is compared too: it tells a
    // lost parent from the scene's root.
    if (source != source_ || parent != parent_.get() || hasParent_ != (parent != nullptr)) {
        source_ = source;
        parent_ = parent;
        hasParent_ = parent != nullptr;
        made_.clear();
    }
    // Dropped before the count, so that destroyed pop-ups are replaced.
    std::erase_if(made_, [](const eq::Ref<eq::GameObject>& popup) { return !popup || popup->IsDestroyed(); });
    while (size() < count)
        if (eq::GameObject* popup = Make())
            popup->SetActive(false);
        else
            return;
}

eq::GameObject* PopupPool::Take() {
    if (ParentGone()) return nullptr;
    // Pop-ups still showing, or since moved under another parent, are passed over.
    for (const eq::Ref<eq::GameObject>& popup : made_)
        if (popup && !popup->IsDestroyed() && !popup->activeSelf() &&
            popup->transform()->parent() == parent_.get()) {
            if (eq::Transform* parent = parent_.get())
                popup->transform()->SetSiblingIndex(parent->childCount());
            popup->SetActive(true);
            return popup.get();
        }
    return Make();
}

void PopupPool::Finish(eq::GameObject& popup) {
    if (popup.GetComponent<PooledPopup>())
        popup.SetActive(false);
    else
        popup.scene()->Destroy(&popup);
}

// Built in the parent's own layout at scale 1; at the root, as the template has it.
eq::GameObject* PopupPool::Make() {
    if (!source_ || ParentGone()) return nullptr;
    eq::GameObject* popup = eq::Instantiate(*source_, parent_.get());
    if (!popup) return nullptr;
    if (hasParent_) popup->transform()->SetLocalScale({1, 1, 1});
    popup->AddComponent<PooledPopup>();
    made_.emplace_back(popup);
    return popup;
}
