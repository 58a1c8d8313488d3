/*
 * Acts as a spring between two anchor points by applying forces, with no Bullet constraint. Build
 * settles where the connected anchor lies in the connected body's space; BeforeStep then measures
 * the gap between the anchors before each step and pushes both bodies with equal and opposite
 * forces.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Transform.h"
#include "engine/physics/bullet/JointSync.h"

namespace eq {
namespace {

void Push(btRigidBody& body, const btVector3& force, const btVector3& offset) {
    if (body.isStaticOrKinematicObject()) return;
    body.applyForce(force, offset);
    body.activate();
}

}  // namespace

std::unique_ptr<btTypedConstraint> SpringJoint::Build(physics::JointFrames& frames) {
    const physics::Pose connectedPose = physics::Pose::FromBt(frames.connected->getWorldTransform());
    const glm::vec3 anchorInWorld = connectedPose.Apply(frames.connectedFrame.position);
    // The frame already holds the anchor's place, so only the public field is filled in,
    // overwriting what it held.
    if (autoConfigureConnectedAnchor) {
        connectedAnchor = frames.connectedTransform
                              ? frames.connectedTransform->InverseTransformPoint(anchorInWorld)
                              : anchorInWorld;
    } else {
        const glm::vec3 target = frames.connectedTransform
                                     ? frames.connectedTransform->TransformPoint(connectedAnchor)
                                     : connectedAnchor;
        // Goes through world space because the transform's local space may be scaled, while the
        // body's pose is not.
        frames.connectedFrame.position = connectedPose.Inverse().Apply(target);
    }
    return nullptr;  // a spring acts by forces
}

void SpringJoint::BeforeStep(const physics::JointFrames& frames, btTypedConstraint*, float step) {
    btRigidBody& own = *frames.own;
    btRigidBody& connected = *frames.connected;
    const btVector3 ownAnchor = own.getWorldTransform() * physics::ToBt(frames.ownFrame.position);
    const btVector3 connectedAnchorInWorld =
        connected.getWorldTransform() * physics::ToBt(frames.connectedFrame.position);
    const btVector3 between = connectedAnchorInWorld - ownAnchor;
    const float length = between.length();
    // Sorted here, so limits given the wrong way round still form a valid range.
    const float shortest = std::min(minDistance, maxDistance);
    const float longest = std::max(minDistance, maxDistance);
    // Signed: with a range of 1 to 3, length 4 gives 1 (pull), 0.5 gives -0.5 (push apart) and 2
    // gives 0.
    const float stretch = length > longest ? length - longest : length < shortest ? length - shortest : 0;
    const float inverseMass = own.getInvMass() + connected.getInvMass();
    // Guards the divisions below: anchors that coincide give no direction, and two immovable
    // bodies have no inverse mass.
    if (stretch == 0 || length < 1e-6f || inverseMass == 0 || step <= 0) return;

    const btVector3 direction = between / length;
    const btVector3 ownOffset = ownAnchor - own.getCenterOfMassPosition();
    const btVector3 connectedOffset = connectedAnchorInWorld - connected.getCenterOfMassPosition();
    // Positive while the anchors move apart, so the damping term then pulls them together.
    const float lengthening =
        (connected.getVelocityInLocalPoint(connectedOffset) - own.getVelocityInLocalPoint(ownOffset))
            .dot(direction);
    // One explicit force per step stays stable while stiffness x step^2 and damping x step stay
    // within the pair's mass; stiffer settings are held at that bound.
    const float mass = 1 / inverseMass;
    // Two bodies of mass 1 give a pair mass of 0.5; at a step of 0.02 stiffness is capped at 1250
    // and damping at 25. Negative settings count as 0.
    const float stiffness = std::min(std::max(spring, 0.0f), mass / (step * step));
    const float damping = std::min(std::max(damper, 0.0f), mass / step);
    const btVector3 force = direction * (stiffness * stretch + damping * lengthening);
    Push(own, force, ownOffset);
    Push(connected, -force, connectedOffset);
}

}  // namespace eq
