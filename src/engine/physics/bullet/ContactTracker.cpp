/*
 * Works out which collider pairs began, kept or stopped touching in a step and tells the
 * components on both sides. Update sets the old pairs aside, reads the new ones from the
 * manifolds, compares the two sorted lists and queues events, which DeliverQueue then hands out.
 * ColliderLeft and Forget end touches between steps by marking them in touches_, and the next
 * Update reads those marks so that no exit goes out twice. Callbacks may call back in while the
 * queue runs, so events carry a copy of their touch and an index instead of a pointer.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ObjectSync.h"

namespace eq::physics {
namespace {

// A collider without a body counts as standing still. For the others this is the velocity stored
// by ApplyPendingMotion, because by the time contacts are read the solver has already changed the
// body's own.
glm::vec3 VelocityBeforeStep(const ColliderProxy& proxy) {
    return proxy.body ? proxy.body->velocityBeforeStep : glm::vec3(0);
}

}  // namespace

ContactTracker::ContactTracker(const ObjectSync& objects, btCollisionDispatcher& dispatcher)
    : objects_(objects), dispatcher_(dispatcher) {
    // Room for the contacts of a busy level, so that new touches in play allocate nothing.
    constexpr std::size_t kTouchesAhead = 256;
    found_.reserve(kTouchesAhead);
    touches_.reserve(kTouchesAhead);
    previous_.reserve(kTouchesAhead);
    points_.reserve(kTouchesAhead);
    queue_.reserve(kTouchesAhead);
}

// Collects the touching points with the lower instance id first, sorts them by pair, then folds
// each run of one pair into a single Touch whose points lie side by side in points_.
void ContactTracker::ReadTouches() {
    found_.clear();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold.getContactPoint(j);
            if (contact.getDistance() >= 0) continue;  // near, not touching
            // The contact's indices tell which part of a compound was hit. ColliderAt gives null
            // for a collider that has left, and its point is dropped.
            const ColliderProxy* first = objects_.ColliderAt(*manifold.getBody0(), contact.m_index0);
            const ColliderProxy* second = objects_.ColliderAt(*manifold.getBody1(), contact.m_index1);
            if (!first || !second) continue;
            // Overlapping surfaces give two different points, so the middle is reported: heights 0
            // and -0.02 become -0.01.
            Point point{ToGlm((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) / 2),
                        ToGlm(contact.m_normalWorldOnB), contact.getDistance()};
            // Bullet may list a pair either way round. The normal points from the second toward
            // the first, so it has to flip along with them.
            if (first->collider->GetInstanceID() > second->collider->GetInstanceID()) {
                std::swap(first, second);
                point.normal = -point.normal;
            }
            found_.push_back({first->collider->GetInstanceID(), second->collider->GetInstanceID(),
                              found_.size(), first, second, point});
        }
    }
    // One touch per pair: parts of a compound and several points of one manifold merge here. The read
    // order breaks ties, so the sort is stable without the buffer stable_sort would ask for.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.order < y.order;
    });
    touches_.clear();
    points_.clear();
    // Sorted pairs (3,7), (3,7), (3,9) become two touches: one with firstPoint 0 and pointCount 2,
    // the next with firstPoint 2 and pointCount 1. Looking at the last touch is enough because
    // equal pairs are neighbours.
    for (const Found& found : found_) {
        points_.push_back(found.point);
        if (!touches_.empty() && touches_.back().idA == found.idA && touches_.back().idB == found.idB) {
            ++touches_.back().pointCount;
            continue;
        }
        Touch& touch = touches_.emplace_back();
        touch.idA = found.idA;
        touch.idB = found.idB;
        touch.a = found.a->collider;
        touch.b = found.b->collider;
        // Uses the trigger state the colliders were built with, which is what Bullet stepped, not
        // a value set since.
        touch.trigger = found.a->builtTrigger || found.b->builtTrigger;
        touch.firstPoint = points_.size() - 1;
        touch.pointCount = 1;
        touch.velocityA = VelocityBeforeStep(*found.a);
        touch.velocityB = VelocityBeforeStep(*found.b);
    }
}

void ContactTracker::Update() {
    std::swap(previous_, touches_);
    ReadTouches();
    const std::vector<Touch>& previous = previous_;
    // Both lists are sorted, so one walk pairs them up and emits the events in pair order.
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < touches_.size()) {
        // Both flags are false only for equal pairs. With (1,2), (3,4) before and (1,2), (2,5)
        // now, the walk queues a stay for (1,2), an enter for (2,5) and an exit for (3,4).
        const bool takeOld = j == touches_.size() || (i < previous.size() && previous[i] < touches_[j]);
        const bool takeNew = i == previous.size() || (j < touches_.size() && touches_[j] < previous[i]);
        if (takeOld) {
            const Touch& old = previous[i++];
            // A touch whose enter never went out is owed no exit, and an ended one was already
            // dealt with by EndTouchesOf.
            if (old.announced && !old.ended) queue_.push_back({Phase::Exit, old});
        } else if (takeNew) {
            queue_.push_back({Phase::Enter, touches_[j], j});
            ++j;
        } else {
            const Touch& old = previous[i++];
            Touch& now = touches_[j];
            // A pair that ended early but touches again starts over with an enter.
            now.announced = old.announced && !old.ended;
            queue_.push_back({now.announced ? Phase::Stay : Phase::Enter, now, j});
            ++j;
        }
    }
    // The queued events hold their own copies, so the old list can go before any callback runs.
    previous_.clear();
    DeliverQueue();
}

void ContactTracker::ColliderLeft(const Collider& collider) {
    EndTouchesOf(collider, true);
    DeliverQueue();
}

// The touches are still marked as ended, which keeps the next Update from sending exits for them.
void ContactTracker::Forget(const Collider& collider) {
    EndTouchesOf(collider, false);
}

// Marks touches instead of erasing them, since queued events refer to them by index. The mark also
// stops a second exit when the other side leaves later.
void ContactTracker::EndTouchesOf(const Collider& collider, bool sendExits) {
    const InstanceId id = collider.GetInstanceID();
    for (Touch& touch : touches_) {
        if (touch.ended || (touch.idA != id && touch.idB != id)) continue;
        touch.ended = true;
        if (sendExits && touch.announced) queue_.push_back({Phase::Exit, touch});
    }
}

void ContactTracker::DeliverQueue() {
    if (delivering_) return;  // the running delivery reaches the new events too
    delivering_ = true;
    // The size is read again on each pass, so events queued by a callback go out in this same
    // loop.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Event event = std::move(queue_[i]);  // callbacks may queue more and move the queue
        Deliver(event);
    }
    queue_.clear();
    delivering_ = false;
}

void ContactTracker::Deliver(const Event& event) {
    Collider* a = event.touch.a.get();
    Collider* b = event.touch.b.get();
    if (!a || !b) return;
    if (event.phase != Phase::Exit) {
        // An earlier callback may have ended this touch or destroyed one side; its exit, if it is
        // owed one, goes out when the collider leaves.
        Touch& stored = touches_[event.stored];
        if (stored.ended || a->IsDestroyed() || b->IsDestroyed()) return;
        // Set before the callbacks run, so that if one of them makes a side leave, EndTouchesOf
        // finds the touch announced and queues the exit behind this enter.
        stored.announced = true;
    }
    SendToSide(event, *a, *b, true);
    SendToSide(event, *b, *a, false);
}

void ContactTracker::SendToSide(const Event& event, Collider& self, Collider& other, bool selfIsA) {
    const Touch& touch = event.touch;
    Collision& collision = collision_;
    collision.contacts.clear();
    if (!touch.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        // The other side's velocity as seen from self: with A falling at (0,-5,0) onto a resting
        // B, A's side gets (0,5,0) and B's side (0,-5,0).
        collision.relativeVelocity =
            selfIsA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
        // An exit carries no points: its indices may belong to the step before, whose points
        // ReadTouches has already replaced.
        if (event.phase != Phase::Exit)
            for (std::size_t p = touch.firstPoint; p < touch.firstPoint + touch.pointCount; ++p) {
                const Point& point = points_[p];
                collision.contacts.push_back(
                    {point.point, selfIsA ? point.normal : -point.normal, point.separation, &self, &other});
            }
    }
    auto send = [&](Component& component) {
        if (touch.trigger) {
            switch (event.phase) {
                case Phase::Enter:
                    return component.OnTriggerEnter(other);
                case Phase::Stay:
                    return component.OnTriggerStay(other);
                case Phase::Exit:
                    return component.OnTriggerExit(other);
            }
        }
        switch (event.phase) {
            case Phase::Enter:
                return component.OnCollisionEnter(collision);
            case Phase::Stay:
                return component.OnCollisionStay(collision);
            case Phase::Exit:
                return component.OnCollisionExit(collision);
        }
    };
    auto sendToObject = [&](GameObject& object) {
        // By index over the components present now: a callback may add more (they wait for the next
        // step), while removal happens only at the end of the frame.
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *object.components()[i];
            if (component.isActiveAndEnabled()) send(component);
        }
    };
    GameObject& object = *self.gameObject();
    sendToObject(object);
    // When the collider sits on the body's own object, its components have just been called and
    // must not be called twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != &object)
        sendToObject(*body->gameObject());
}

}  // namespace eq::physics
