/*
 * Ties a collider to the physics world of its scene: enabling adds it, disabling removes it,
 * destruction makes the world forget it, and changes in between are queued through its proxy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Proxies.h"

namespace eq {

Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A resolved proxy has the final word: without a body the collider is static, and the parents
    // are not searched.
    if (proxy_ && proxy_->resolved) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    // Not simulated yet (or any more): the body it would join.
    for (const Transform* node = transform(); node; node = node->parent())
        if (Rigidbody* body = node->gameObject()->GetComponent<Rigidbody>();
            body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::MarkChanged() {
    if (proxy_) proxy_->watch.Queue();
}

void Collider::OnEnable() {
    ++timesEnabled_;
    if (PhysicsWorld* world = PhysicsWorld::For(scene())) world->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace eq
