#pragma once
// Benchmarks compare the engine's physics with this world of the same bodies in plain Bullet.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace eq::bench {

// A plain Bullet world of the scene's colliders as they stand: static colliders as static bodies,
// each Rigidbody's solid colliders as one body (a compound unless a single part sits at its origin)
// with its mass, kind, frozen axes and velocities, kept awake. Bounding boxes of static things are not
// refreshed every step, as the engine does not refresh them either. Nothing carries the character
// here, so it falls.
class BareWorld {
public:
    BareWorld(const Scene& scene, const glm::vec3& gravity, float fixedStep) : fixedStep_(fixedStep) {
        world_.setGravity(physics::ToBt(gravity));
        world_.setForceUpdateAllAabbs(false);
        std::vector<std::pair<Rigidbody*, std::vector<Collider*>>> bodies;
        for (GameObject* root : scene.RootObjects())
            for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
                if (!collider->isActiveAndEnabled() || collider->IsDestroyed()) continue;
                ++colliders_;
                Rigidbody* owner = collider->attachedRigidbody();
                if (!owner || collider->isTrigger()) {
                    AddStatic(*collider);
                    continue;
                }
                auto body = std::find_if(bodies.begin(), bodies.end(),
                                         [owner](const auto& entry) { return entry.first == owner; });
                if (body == bodies.end()) body = bodies.insert(bodies.end(), {owner, {}});
                body->second.push_back(collider);
            }
        for (const auto& [rigidbody, parts] : bodies) AddBody(*rigidbody, parts);
    }
    ~BareWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // Fixed steps as the game loop takes them; a frame here is never long enough to need a cap.
    void Step(float seconds) { world_.stepSimulation(seconds, 1000, fixedStep_); }
    int colliders() const { return colliders_; }
    int dynamicBodies() const { return dynamicBodies_; }

private:
    static physics::Pose PoseOf(const Transform& transform) {
        return {transform.position(), transform.rotation()};
    }
    btCollisionShape* Shape(const Collider& collider) {
        shapes_.push_back(physics::BuildShape(collider.shape(), collider.transform()->lossyScale()));
        return shapes_.back().get();
    }

    // Triggers that ride on a body are placed where they are, like the static ones: they make no
    // contacts, only broadphase pairs.
    void AddStatic(const Collider& collider) {
        const Transform& transform = *collider.transform();
        const physics::Pose pose{transform.TransformPoint(collider.center()), transform.rotation()};
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, Shape(collider))));
        body->setWorldTransform(pose.ToBt());
        if (collider.isTrigger())
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addRigidBody(body.get());
    }

    void AddBody(const Rigidbody& rigidbody, const std::vector<Collider*>& parts) {
        const physics::Pose pose = PoseOf(*rigidbody.transform());
        const physics::Pose toLocal = pose.Inverse();
        btCollisionShape* shape = nullptr;
        if (parts.size() == 1 && parts.front()->center() == glm::vec3(0) &&
            parts.front()->transform() == rigidbody.transform()) {
            shape = Shape(*parts.front());
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (const Collider* part : parts) {
                const Transform& transform = *part->transform();
                const physics::Pose local =
                    toLocal * physics::Pose{transform.TransformPoint(part->center()), transform.rotation()};
                compound->addChildShape(local.ToBt(), Shape(*part));
            }
            shape = compound.get();
            shapes_.push_back(std::move(compound));
        }

        const float mass = rigidbody.isKinematic ? 0 : std::max(rigidbody.mass, Rigidbody::kMinMass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia)));
        body->setWorldTransform(pose.ToBt());
        if (rigidbody.isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            ++dynamicBodies_;
            // The game's bodies never get to sleep, as the character is carried every step.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearFactor(physics::ToBt(rigidbody.constraints.FreePosition()));
            body->setAngularFactor(physics::ToBt(rigidbody.constraints.FreeRotation()));
            body->setLinearVelocity(physics::ToBt(rigidbody.velocity()));
            body->setAngularVelocity(physics::ToBt(rigidbody.angularVelocity()));
        }
        world_.addRigidBody(body.get());
        if (!rigidbody.useGravity) body->setGravity(btVector3(0, 0, 0));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    float fixedStep_;
    int colliders_ = 0;
    int dynamicBodies_ = 0;
};

}  // namespace eq::bench
