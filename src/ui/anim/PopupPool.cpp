/*
 * Keeps the pop-ups made from one template and hands out switched-off ones before building more.
 * Both Fill and Take build through Make, which records each new pop-up in the shared list.
 */
#include "ui/anim/PopupPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void PopupPool::Fill(const eq::Template* source, eq::Transform* parent, int count) {
    if (source != source_ || parent != parent_.get()) {
        source_ = source;
        parent_ = parent;
        made_.clear();
    }
    // Dropped first so that destroyed pop-ups don't count. Those on show do: with count 5 and 3
    // alive, two are made. A failed Make ends the loop, which would otherwise never finish.
    std::erase_if(made_, [](const eq::Ref<eq::GameObject>& popup) { return !popup || popup->IsDestroyed(); });
    while (size() < count)
        if (eq::GameObject* popup = Make())
            popup->SetActive(false);
        else
            return;
}

eq::GameObject* PopupPool::Take() {
    for (const eq::Ref<eq::GameObject>& popup : made_)
        if (popup && !popup->IsDestroyed() && !popup->activeSelf() &&
            popup->transform()->parent() == parent_.get()) {
            // Moved before it is switched on, so it is already in place when its components wake.
            popup->transform()->SetSiblingIndex(popup->transform()->parent()->childCount());
            popup->SetActive(true);
            return popup.get();
        }
    return Make();
}

// Built in the parent's own layout at scale 1.
eq::GameObject* PopupPool::Make() {
    eq::Transform* parent = parent_.get();
    if (!source_ || !parent) return nullptr;
    eq::GameObject* popup = eq::Instantiate(*source_, parent);
    if (!popup) return nullptr;
    popup->transform()->SetLocalScale({1, 1, 1});
    made_.emplace_back(popup);
    return popup;
}
