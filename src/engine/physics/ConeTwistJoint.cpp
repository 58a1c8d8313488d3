#include "engine/physics/ConeTwistJoint.h"

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/bullet/JointSync.h"

namespace eq {
namespace {

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

void ApplyLimits(const ConeTwistJoint& joint, btConeTwistConstraint& constraint) {
    // Bullet twists about its frame's x axis and names the swing about z first, then the one about y.
    constraint.setLimit(glm::radians(joint.swing2Limit), glm::radians(joint.swing1Limit),
                        glm::radians(joint.twistLimit));
}

}  // namespace

glm::quat ConeTwistJoint::AxisFrame() const {
    const glm::vec3 x = UnitOr(axis, {1, 0, 0});
    // The swing axis, made square to the twist axis; any square axis when the two are parallel.
    const glm::vec3 other = std::abs(x.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 y = UnitOr(swingAxis - x * glm::dot(x, swingAxis), glm::normalize(glm::cross(other, x)));
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(physics::JointFrames& frames) {
    auto constraint = std::make_unique<btConeTwistConstraint>(
        *frames.own, *frames.connected, frames.ownFrame.ToBt(), frames.connectedFrame.ToBt());
    ApplyLimits(*this, *constraint);
    return constraint;
}

void ConeTwistJoint::BeforeStep(const physics::JointFrames&, btTypedConstraint* constraint, float) {
    ApplyLimits(*this, static_cast<btConeTwistConstraint&>(*constraint));
}

}  // namespace eq
