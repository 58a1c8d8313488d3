#pragma once
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace eq {
class Transform;
}  // namespace eq

// The pack on the character's back: it grows with the player level and, on death, is fastened to the
// spine bone so that it tumbles with the ragdoll.
class Backpack : public eq::Component {
public:
    eq::Ref<eq::Transform> spine;
    // Plays its default clip (a pop) whenever the pack changes.
    eq::Ref<eq::Animation> anim;
    // The renderer of the pack shown now: one of backpackInstances.
    eq::Ref<eq::MeshRenderer> backpack;
    // One pack per player level, index = level - 1. Each is a renderer whose object may carry more
    // parts (a bedroll, a flag); only the one shown is active.
    std::vector<eq::Ref<eq::MeshRenderer>> backpackInstances;

    // Shows backpackInstances[_playerLevel] and replays the pop; an index without an entry changes nothing.
    void ChangeBackpack(int _playerLevel);
    // Moves the pack under the spine where it stands and drops its spring joint and physics body, so it
    // follows the spine rigidly from then on.
    void AttachToSpine();

    template <class V>
    void Visit(V& v) {
        FIELD(spine);
        FIELD(anim);
        FIELD(backpack);
        FIELD(backpackInstances);
    }
};
