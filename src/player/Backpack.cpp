/*
 * Shows one pack out of a list by player level and, on death, hands the pack over from physics to
 * the spine bone. Nothing changes until the requested entry is known to hold a renderer.
 */
#include "player/Backpack.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

void Backpack::ChangeBackpack(int _playerLevel) {
    if (_playerLevel < 0 || static_cast<std::size_t>(_playerLevel) >= backpackInstances.size()) return;
    eq::MeshRenderer* shown = backpackInstances[static_cast<std::size_t>(_playerLevel)].get();
    if (!shown) return;
    // The same renderer may be listed for several levels; comparing with shown keeps it from being
    // switched off.
    for (const eq::Ref<eq::MeshRenderer>& instance : backpackInstances)
        if (eq::MeshRenderer* other = instance.get(); other && other != shown)
            other->gameObject()->SetActive(false);
    shown->gameObject()->SetActive(true);
    backpack = eq::Ref<eq::MeshRenderer>(shown);
    if (eq::Animation* pop = anim.get()) {
        // Rewound first, so that a pop still running starts over.
        pop->Rewind();
        pop->Play();
    }
}

void Backpack::AttachToSpine() {
    if (eq::Transform* bone = spine.get())
        transform()->SetParent(bone, true);
    else
        eq::Log::Error("Backpack on " + gameObject()->name() + ": no spine to attach to");
    // The joint first: it holds the body.
    if (auto* joint = GetComponent<eq::SpringJoint>()) scene()->Destroy(joint);
    if (auto* body = GetComponent<eq::Rigidbody>()) scene()->Destroy(body);
}
