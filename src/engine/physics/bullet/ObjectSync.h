#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/bullet/Proxies.h"

namespace eq {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eq

namespace eq::physics {

class BulletWorld;

// What a sync looks at beyond the colliders queued since the last one (moved, changed or new): the
// sync right before each step drops destroyed colliders when the scene has some, and reads every
// collider's layer when a layer changed.
struct SyncPass {
    bool dropDestroyed = false;
    bool layers = false;
};

// Keeps Bullet's bodies and collision objects in line with the scene's colliders and rigidbodies:
// who belongs to which body, shapes and their scale, body settings, and poses both ways (transforms
// moved by code are pushed before a step; simulated poses are pulled after it).
class ObjectSync {
public:
    ObjectSync(BulletWorld& bullet, const LayerMatrix& layers, const glm::vec3& gravity);
    ~ObjectSync();
    ObjectSync(const ObjectSync&) = delete;
    ObjectSync& operator=(const ObjectSync&) = delete;

    // Registration. Removing only marks the record; Bullet lets go of it at the next sync.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    // Told when a collider marked destroyed is dropped at a sync, and before a body leaves Bullet.
    std::function<void(Collider&)> onColliderDestroyed;
    std::function<void(BodyProxy&)> onBodyLeaving;

    // Brings Bullet in line with the scene: departures, owners, body settings, the colliders whose
    // transforms moved or whose fields changed, and what the pass asks for.
    void Sync(float step, const SyncPass& pass);
    // How many times a sync has read a collider, over this sync's life.
    std::uint64_t collidersRead() const { return collidersRead_; }
    // Right before the step: queued moves, velocity changes and forces; notes velocities for contacts.
    void ApplyPendingMotion();
    // After the step, before the pull: continuous bodies stop where they first hit something.
    void SweepContinuous(float step);
    // After the step: simulated poses back into the transforms, parents before children.
    void Pull();
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }

    // The live collider behind a Bullet object and, for a body, the index of its part.
    ColliderProxy* ColliderAt(const btCollisionObject& object, int part) const;
    BodyProxy* BodyOn(const GameObject& object) const;

private:
    void DropDestroyed();
    void FreeDeparted();
    void ResolveOwners();
    void Resolve(ColliderProxy& proxy) const;
    BodyProxy* NearestBody(const Collider& collider) const;
    void SyncCollider(ColliderProxy& proxy);
    void SyncLayer(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy, const Placement& placement);
    void Unplace(ColliderProxy& proxy);
    void MoveCollider(ColliderProxy& proxy);
    void SyncBody(BodyProxy& proxy, float step);
    void RebuildShape(BodyProxy& proxy);
    void UseShape(BodyProxy& proxy, btCollisionShape* shape);
    void Configure(BodyProxy& proxy, const BodySettings& settings);
    BodySettings DesiredSettings(const Rigidbody& rigidbody, float step) const;
    void Teleport(BodyProxy& proxy, const Pose& pose);

    BulletWorld& bullet_;
    const LayerMatrix& layers_;
    glm::vec3 gravity_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order
    std::vector<ColliderProxy*> moved_;                      // queued by their transforms
    std::vector<std::unique_ptr<BodyProxy>> bodies_;         // registration order
    std::unordered_map<const GameObject*, BodyProxy*> bodyOn_;
    std::vector<BodyProxy*> pullOrder_;
    std::vector<BodyProxy*> pulled_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t collidersRead_ = 0;
    bool ownersDirty_ = false;
    bool departures_ = false;
};

}  // namespace eq::physics
