#include "engine/physics/bullet/CollisionFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Proxies.h"

namespace eq::physics {
namespace {

// One side of a broadphase pair: the collider behind the whole object, when one is (a collider's own
// object, or a body that uses its only part's shape directly), and the body it belongs to.
struct Side {
    const ColliderProxy* collider = nullptr;
    const BodyProxy* body = nullptr;
    bool live = false;
};

Side SideOf(const btCollisionObject& object) {
    const auto* proxy = static_cast<const Proxy*>(object.getUserPointer());
    if (!proxy) return {};
    if (proxy->kind == ProxyKind::Collider) {
        const auto* collider = static_cast<const ColliderProxy*>(proxy);
        return {collider, collider->body,
                collider->collider && (!collider->body || collider->body->rigidbody)};
    }
    const auto* body = static_cast<const BodyProxy*>(proxy);
    const btCollisionShape* shape = object.getCollisionShape();
    const auto* whole =
        shape->isCompound() ? nullptr : static_cast<const ColliderProxy*>(shape->getUserPointer());
    return {whole, body, body->rigidbody && (!whole || whole->collider)};
}

bool LayersCollide(const ColliderProxy& a, const ColliderProxy& b) {
    return a.layers->Collide(a.collider->gameObject()->layer(), b.collider->gameObject()->layer());
}

}  // namespace

bool ShouldTestPair(const btCollisionObject& a, const btCollisionObject& b) {
    const Side first = SideOf(a);
    const Side second = SideOf(b);
    if (!first.live || !second.live) return false;
    // Parts of one body never meet, nor does a trigger riding on a body meet that body.
    if (first.body && first.body == second.body) return false;
    // A compound's parts are filtered one by one, by ShouldTestParts.
    return !first.collider || !second.collider || LayersCollide(*first.collider, *second.collider);
}

bool ShouldTestParts(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* x = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* y = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (!x || !y) return true;
    return x->collider && y->collider && LayersCollide(*x, *y);
}

}  // namespace eq::physics
