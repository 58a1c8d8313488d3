#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameLoop.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/CollisionFilter.h"

namespace eq {

class Collider;
class Joint;
class Rigidbody;
class Scene;
namespace physics {
class BulletWorld;
class ContactTracker;
class JointSync;
class ObjectSync;
struct SyncPass;
}  // namespace physics

// The physics of one scene, over Bullet. It joins the scene's game loop as a frame system and runs
// each fixed step in this order:
//   before the per-step calls: transforms moved by code (or by a moving parent) are pushed into the
//     simulation, so those calls and their ray casts see them;
//   the per-step calls (the loop makes them);
//   before the step: pushed again (for moves made by those calls and colliders whose fields
//     changed), destroyed colliders dropped, changed layers read, then queued forces and moves;
//   one Bullet step of the fixed step's length;
//   bodies with continuous collision stopped where a part first hit something on the way;
//   simulated poses pulled back into the transforms;
//   contacts delivered: enter, stay and exit, for collisions and triggers.
// Components find the world of their scene when they are enabled; those enabled before the world
// existed are taken in when it is created. The loop must outlive the world.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(GameLoop& loop);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the active scene, or null.
    static PhysicsWorld* Instance();
    static PhysicsWorld* For(const Scene* scene);

    Scene& scene() const { return scene_; }

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // Layers 0-31; all pairs collide at first. Applies from the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // Whether queries asked with QueryTriggers::UseGlobal count triggers; they do at first.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Rays see colliders where the last physics step left them. A ray that starts inside a
    // collider does not report it; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kInfiniteDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Every collider on the ray, nearest first; the list is the world's own, kept until the next query
    // so a cast allocates nothing.
    const std::vector<RaycastHit>& RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfiniteDistance,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // How many times the syncs before the steps have read a collider, over the world's life: only
    // colliders that joined, moved or changed are read (all of them when a layer changed).
    std::uint64_t collidersRead() const;

    void BeforeFixedStep(float step) override;
    void AfterFixedStep(float step) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void TakeInEnabledComponents();
    void Sync(float step, const physics::SyncPass& pass);
    // Fills hits_.
    void Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
              QueryTriggers triggers, bool all) const;

    GameLoop& loop_;
    Scene& scene_;
    glm::vec3 gravity_ = kDefaultGravity;
    std::uint64_t seenLayerChanges_ = 0;
    bool queriesHitTriggers_ = true;
    physics::LayerMatrix layers_;
    std::unique_ptr<physics::BulletWorld> bullet_;
    std::unique_ptr<physics::ObjectSync> objects_;
    std::unique_ptr<physics::JointSync> joints_;
    std::unique_ptr<physics::ContactTracker> contacts_;
    mutable std::vector<RaycastHit> hits_;  // kept, so a ray allocates nothing
};

}  // namespace eq
