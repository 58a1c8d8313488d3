#pragma once
#include "design/DefaultCurveAnim.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

enum class MechanicType { M1 = 0, DriftPhysics = 1, DriftNonPhysics = 2 };
EQ_ENUM_NAMES(MechanicType, {MechanicType::M1, "M1"}, {MechanicType::DriftPhysics, "DriftPhysics"},
              {MechanicType::DriftNonPhysics, "DriftNonPhysics"})

// Which follow camera the camera manager adds.
enum class CameraType { M1 = 0, Bumpers = 1 };
EQ_ENUM_NAMES(CameraType, {CameraType::M1, "M1"}, {CameraType::Bumpers, "Bumpers"})

// Parameters of a physics-driven drift; not read by the game.
struct DriftPhysicsInfo {
    // Top speed of the character, metres per second.
    float characterMaxSpeed = 0;
    // Distance at which a drift sets in, metres.
    float driftDistanceThreshold = 0;
    DefaultCurveAnim overrideVelocityOnRelease;

    template <class V>
    void Visit(V& v) {
        FIELD(characterMaxSpeed);
        FIELD(driftDistanceThreshold);
        FIELD(overrideVelocityOnRelease);
    }
};

// Parameters of a drift without physics; not read by the game.
struct DriftNonPhysicsInfo {
    // A factor without unit.
    float moveSensitivity = 0;
    // Top sideways speed, metres per second.
    float movementSpeedClamp = 0;
    // Distance at which a drift sets in, metres.
    float driftDistanceThreshold = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(moveSensitivity);
        FIELD(movementSpeedClamp);
        FIELD(driftDistanceThreshold);
    }
};

struct Movement {
    // The level follows a spline path and the character moves along it.
    bool useSplinePath = false;
    MechanicType playerMoveMechanic = MechanicType::M1;
    CameraType cameraType = CameraType::M1;
    // A factor without unit, shown and tuned by the debug tools only.
    float moveSensitivity = 0;
    DriftPhysicsInfo driftPhysicsInfo;
    DriftNonPhysicsInfo driftNonPhysicsInfo;

    template <class V>
    void Visit(V& v) {
        FIELD(useSplinePath);
        FIELD(playerMoveMechanic);
        FIELD(cameraType);
        FIELD(moveSensitivity);
        FIELD(driftPhysicsInfo);
        FIELD(driftNonPhysicsInfo);
    }
};

// The turn at a corner layer.
struct CornerRotation {
    // Time of the quarter turn, seconds, eased by rotationCurve.
    float rotationTime = 0;
    eq::AnimationCurve rotationCurve;

    template <class V>
    void Visit(V& v) {
        FIELD(rotationTime);
        FIELD(rotationCurve);
    }
};

struct Mechanics {
    Movement movementInfo;
    CornerRotation cornerRotationInfo;

    template <class V>
    void Visit(V& v) {
        FIELD(movementInfo);
        FIELD(cornerRotationInfo);
    }
};
