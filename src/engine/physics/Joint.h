#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class btTypedConstraint;

namespace eq {

class PhysicsWorld;
namespace physics {
struct JointFrames;
struct JointProxy;
class JointSync;
}  // namespace physics

// Base of the joints. A joint ties the Rigidbody on its own object to connectedBody, or to its place
// in the world when that is empty. The anchor, in this object's local space, is where the two are
// held together. Jointed bodies do not collide unless enableCollision is set. The joint is built at
// the first step where it is enabled and both bodies are there; anchors, axes and enableCollision are
// fixed then (disable and enable the joint to rebuild it), the other settings are read every step.
// When the connected body is destroyed the joint lets go, until connectedBody is set again.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};
    bool enableCollision = false;

    ~Joint() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class V>
    void VisitJointFields(V& v) {
        FIELD(connectedBody);
        FIELD(anchor);
        FIELD(enableCollision);
    }

    // The joint's own axes in its object's space, which its frames in both bodies start from.
    virtual glm::quat AxisFrame() const { return {1, 0, 0, 0}; }
    // Called once when the joint is built; may adjust the frames. Returns the Bullet constraint that
    // holds the bodies, or null for a joint that acts by forces in BeforeStep.
    virtual std::unique_ptr<btTypedConstraint> Build(physics::JointFrames& frames) = 0;
    // Before every step while built; `constraint` is what Build returned.
    virtual void BeforeStep(const physics::JointFrames& frames, btTypedConstraint* constraint,
                            float step) = 0;

private:
    friend class PhysicsWorld;
    friend class physics::JointSync;
    PhysicsWorld* world_ = nullptr;
    physics::JointProxy* proxy_ = nullptr;
};

}  // namespace eq
