#pragma once
#include "engine/physics/Joint.h"

namespace eq {

// A ball joint with limits, for ragdolls: the connected body may swing within a cone around axis
// and twist about it. swing1Limit turns about swingAxis, swing2Limit about the axis at right angles
// to both; all limits are in degrees either side of the rest pose.
class ConeTwistJoint : public Joint {
public:
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    float swing1Limit = 45;
    float swing2Limit = 45;
    float twistLimit = 20;

    template <class V>
    void Visit(V& v) {
        VisitJointFields(v);
        FIELD(axis);
        FIELD(swingAxis);
        FIELD(swing1Limit);
        FIELD(swing2Limit);
        FIELD(twistLimit);
    }

protected:
    glm::quat AxisFrame() const override;
    std::unique_ptr<btTypedConstraint> Build(physics::JointFrames& frames) override;
    void BeforeStep(const physics::JointFrames& frames, btTypedConstraint* constraint, float step) override;
};

}  // namespace eq
