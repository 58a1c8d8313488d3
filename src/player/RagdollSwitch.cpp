/*
 * Switches a character between carried and simulated bones by walking the bodies and colliders of
 * its object tree. Going stiff only changes flags and spares the owner's own pair, while going
 * limp destroys that pair along with the animation components. A later stiff call therefore brings
 * none of them back.
 */
#include "player/RagdollSwitch.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void MakeRagdollStiff(eq::GameObject& _owner, eq::Transform& _bones) {
    // Either may be null when the owner lacks that component; then nothing is spared in its loop.
    const eq::Rigidbody* ownBody = _owner.GetComponent<eq::Rigidbody>();
    const eq::Collider* ownCollider = _owner.GetComponent<eq::Collider>();
    for (eq::Rigidbody* body : _bones.gameObject()->GetComponentsInChildren<eq::Rigidbody>(true))
        if (body != ownBody) body->isKinematic = true;
    for (eq::Collider* collider : _bones.gameObject()->GetComponentsInChildren<eq::Collider>(true))
        if (collider != ownCollider) collider->SetEnabled(false);
}

void MakeRagdollLimp(eq::GameObject& _owner, eq::Transform* _colliders) {
    eq::Scene& scene = *_owner.scene();
    if (auto* body = _owner.GetComponent<eq::Rigidbody>()) scene.Destroy(body);
    // The animator plays its clips through the clip player beside it; either would keep posing the
    // bones over the simulation.
    if (auto* animator = _owner.GetComponent<eq::Animator>()) scene.Destroy(animator);
    if (auto* clips = _owner.GetComponent<eq::Animation>()) scene.Destroy(clips);
    if (auto* collider = _owner.GetComponent<eq::Collider>()) scene.Destroy(collider);
    // Bodies are freed over the owner's whole tree even when _colliders narrows which colliders
    // are enabled below.
    for (eq::Rigidbody* body : _owner.GetComponentsInChildren<eq::Rigidbody>(true)) body->isKinematic = false;
    eq::GameObject& colliders = _colliders ? *_colliders->gameObject() : _owner;
    for (eq::Collider* collider : colliders.GetComponentsInChildren<eq::Collider>(true))
        collider->SetEnabled(true);
}
