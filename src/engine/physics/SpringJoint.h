#pragma once
#include "engine/physics/Joint.h"

namespace eq {

// Pulls the anchor and connectedAnchor together like a spring whenever their distance leaves
// [minDistance, maxDistance]; inside that range the bodies move freely. connectedAnchor is in the
// connected object's local space (world space without a connected body); when
// autoConfigureConnectedAnchor is set it is taken from where the anchor is when the joint is built.
// A spring too stiff for the step to follow is softened to the stiffest one the step can take.
class SpringJoint : public Joint {
public:
    glm::vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    float spring = 10;
    float damper = 0.2f;
    float minDistance = 0;
    float maxDistance = 0;

    template <class V>
    void Visit(V& v) {
        VisitJointFields(v);
        FIELD(connectedAnchor);
        FIELD(autoConfigureConnectedAnchor);
        FIELD(spring);
        FIELD(damper);
        FIELD(minDistance);
        FIELD(maxDistance);
    }

protected:
    std::unique_ptr<btTypedConstraint> Build(physics::JointFrames& frames) override;
    void BeforeStep(const physics::JointFrames& frames, btTypedConstraint* constraint, float step) override;
};

}  // namespace eq
