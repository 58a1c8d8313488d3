#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace eq::physics {

class ObjectSync;
struct ColliderProxy;

// Turns Bullet's contact manifolds into enter, stay and exit calls. After each step it reads the
// touching pairs (points deeper than zero only), merges a pair's points, sorts the pairs by the
// colliders' instance ids so every run delivers in the same order, and compares them with the pairs
// of the step before. Each pair is delivered to its lower-id collider's side first; a side is the
// components of the collider's object, then those of its body's object.
class ContactTracker {
public:
    ContactTracker(const ObjectSync& objects, btCollisionDispatcher& dispatcher);

    // After a step.
    void Update();
    // A collider leaves the simulation: its contacts end with exits, delivered now (after the
    // current call when delivery is under way).
    void ColliderLeft(const Collider& collider);
    // The same without exits, for a collider that is being freed.
    void Forget(const Collider& collider);

private:
    struct Point {
        glm::vec3 point;
        glm::vec3 normal;  // from b toward a
        float separation;
    };
    struct Touch {
        InstanceId idA = 0;
        InstanceId idB = 0;
        Ref<Collider> a;  // the lower instance id
        Ref<Collider> b;
        bool trigger = false;
        std::size_t firstPoint = 0;  // its points in points_, as of the last step
        std::size_t pointCount = 0;
        glm::vec3 velocityA{0};
        glm::vec3 velocityB{0};
        bool announced = false;  // its enter has gone out
        bool ended = false;      // its exit has gone out early, as one side left
        bool SamePair(const Touch& other) const { return idA == other.idA && idB == other.idB; }
        bool operator<(const Touch& other) const {
            return idA != other.idA ? idA < other.idA : idB < other.idB;
        }
    };
    // One touching point as read from a manifold, before the pairs are merged.
    struct Found {
        InstanceId idA;
        InstanceId idB;
        std::size_t order;  // read order, which the merged points keep
        const ColliderProxy* a;
        const ColliderProxy* b;
        Point point;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Touch touch;                 // a copy: delivery may end touches
        std::size_t stored = kNone;  // index in touches_ for enter and stay
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void ReadTouches();
    void EndTouchesOf(const Collider& collider, bool sendExits);
    void DeliverQueue();
    void Deliver(const Event& event);
    void SendToSide(const Event& event, Collider& self, Collider& other, bool selfIsA);

    const ObjectSync& objects_;
    btCollisionDispatcher& dispatcher_;
    // Kept from step to step with their room, so contact tracking allocates only as contacts grow.
    std::vector<Touch> touches_;  // the pairs touching after the last step, sorted
    std::vector<Point> points_;   // their points
    std::vector<Touch> previous_;
    std::vector<Found> found_;
    std::vector<Event> queue_;
    Collision collision_;  // what SendToSide hands out; no delivery runs inside another
    bool delivering_ = false;
};

}  // namespace eq::physics
