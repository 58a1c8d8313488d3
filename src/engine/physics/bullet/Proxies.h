#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedAllocator.h>

#include <glm/mat4x4.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/Convert.h"

namespace eq {
class Collider;
class Transform;
}  // namespace eq

// The simulation side of the physics components. The world owns these records, not the components,
// so a component can leave at any moment (even inside a contact callback) while its Bullet objects
// wait for the next safe point to be removed. Bullet objects and shapes point back at their record.
namespace eq::physics {

struct BodyProxy;

enum class ProxyKind { Collider, Body };

// Records come and go with their components (a layer switched on or off adds or removes all of its
// colliders), so they take their memory from Bullet's pool, as Bullet's own objects do.
struct Proxy {
    explicit Proxy(ProxyKind k) : kind(k) {}
    const ProxyKind kind;

    static void* operator new(std::size_t size) { return btAlignedAlloc(size, 16); }
    static void operator delete(void* memory) { btAlignedFree(memory); }
};

// Where a collider sits in Bullet: a solid part of a body's compound, or its own collision object.
struct Placement {
    BodyProxy* partOf = nullptr;
    int ownGroup = 0;  // the broadphase group of its own object
    bool operator==(const Placement&) const = default;
};

// Queues its collider when the collider's transform moves or a field of it changes, so a sync visits
// only those colliders.
struct ColliderProxy;
struct MoveWatch : TransformWatcher {
    explicit MoveWatch(ColliderProxy& p) : proxy(p) {}
    ~MoveWatch() { Unwatch(); }
    MoveWatch(const MoveWatch&) = delete;
    MoveWatch& operator=(const MoveWatch&) = delete;

    void Watch(Transform& transform, std::vector<ColliderProxy*>& movedList) {
        watched = &transform;
        moved = &movedList;
        transform.AddWatcher(*this);
        TransformMoved(transform);  // its first sync places it
    }
    void Unwatch() {
        if (watched) watched->RemoveWatcher(*this);
        watched = nullptr;
    }
    void TransformMoved(Transform&) override { Queue(); }
    void Queue() {
        if (queued) return;
        queued = true;
        moved->push_back(&proxy);
    }
    void TransformGone(Transform&) override { watched = nullptr; }

    ColliderProxy& proxy;
    Transform* watched = nullptr;
    std::vector<ColliderProxy*>* moved = nullptr;
    bool queued = false;
};

// Bullet's objects and shapes point at the Proxy part, which comes first.
struct ColliderProxy : Proxy {
    ColliderProxy() : Proxy(ProxyKind::Collider) {}

    Collider* collider = nullptr;  // null once the component has left
    const LayerMatrix* layers = nullptr;
    std::uint64_t order = 0;    // registration order, which keeps compounds in a fixed order
    BodyProxy* body = nullptr;  // the nearest body above, as last resolved
    bool resolved = false;
    const Transform* resolvedParent = nullptr;  // a new parent may mean a new body

    std::unique_ptr<btCollisionShape> shape;
    ColliderShape builtShape;
    glm::vec3 builtScale{0};
    glm::vec3 builtCenter{0};
    bool builtTrigger = false;
    int builtLayer = -1;

    Placement placed;                           // both members empty: not in Bullet
    std::unique_ptr<btCollisionObject> object;  // when not a part
    int childIndex = -1;                        // when a part
    Pose local;                                 // when a part: its pose in the body's frame
    glm::mat4 synced{0};                        // the transform's matrix when last synced
    MoveWatch watch{*this};
};

// Settings a btRigidBody was configured with; a change reconfigures it.
struct BodySettings {
    float mass = 0;
    bool isKinematic = false;
    bool useGravity = false;
    RigidbodyConstraints constraints;
    // Drags per second as set, and the step they apply over: Bullet's damping is worked out from
    // them only when they change.
    float drag = 0;
    float angularDrag = 0;
    float step = 0;
    bool continuousCollision = false;
    glm::vec3 gravity{0};
    bool operator==(const BodySettings&) const = default;
};

struct BodyProxy : Proxy {
    BodyProxy() : Proxy(ProxyKind::Body) {}

    Rigidbody* rigidbody = nullptr;  // null once the component has left
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Its solid colliders, in child order once rebuilt; one part at the body's origin is its whole shape.
    std::vector<ColliderProxy*> parts;
    bool partsDirty = true;
    bool inWorld = false;
    bool configured = false;
    BodySettings applied;
    int depth = 0;                      // in the hierarchy; parents pull before their children
    const Transform* parent = nullptr;  // when depth was measured
    bool movedByCode = false;           // a kinematic body moved by MovePosition during this step
    bool awakeBeforeStep = false;
    glm::mat4 synced{0};
    glm::vec3 velocityBeforeStep{0};
    btTransform poseBeforeStep = btTransform::getIdentity();  // for continuous collision
};

}  // namespace eq::physics
