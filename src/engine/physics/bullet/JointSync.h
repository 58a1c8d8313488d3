#pragma once
#include <memory>
#include <vector>

#include "engine/physics/bullet/Convert.h"

class btRigidBody;
class btTypedConstraint;

namespace eq {
class Joint;
class Rigidbody;
class Transform;
}  // namespace eq

namespace eq::physics {

class BulletWorld;
class ObjectSync;
struct BodyProxy;

// What a joint is built on: its two bodies and its frame in the space of each, which coincided in
// the world when it was built. Without a connected body the other side is Bullet's fixed body, whose
// space is the world.
struct JointFrames {
    btRigidBody* own = nullptr;
    btRigidBody* connected = nullptr;
    Transform* connectedTransform = nullptr;  // null when held to the world
    Pose ownFrame;
    Pose connectedFrame;
};

struct JointProxy {
    Joint* joint = nullptr;  // null once the component has left
    bool built = false;
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;
    const Rigidbody* builtConnected = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    JointFrames frames;
    bool ignoresCollision = false;
    bool lostConnected = false;
    bool reportedMissingBody = false;
};

// Builds joints once their bodies are in Bullet and takes them down before a body leaves.
class JointSync {
public:
    JointSync(BulletWorld& bullet, const ObjectSync& objects);
    ~JointSync();
    JointSync(const JointSync&) = delete;
    JointSync& operator=(const JointSync&) = delete;

    void Add(Joint& joint);
    void Remove(Joint& joint);
    void BodyLeaving(const BodyProxy& body);
    // After the objects' sync: drops departed joints, builds ready ones, takes down broken ones.
    void Sync();
    void BeforeStep(float step);

private:
    void Build(JointProxy& proxy, BodyProxy& own, BodyProxy* connected, const Rigidbody* target);
    void TakeDown(JointProxy& proxy);

    BulletWorld& bullet_;
    const ObjectSync& objects_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
};

}  // namespace eq::physics
