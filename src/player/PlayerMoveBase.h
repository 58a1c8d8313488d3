#pragma once
#include "engine/core/Component.h"

// A base for movement mechanics, with a ragdoll switch over its own object.
class PlayerMoveBase : public eq::Component {
public:
    void EnableRagdoll();
    void DisableRagdoll();
};
