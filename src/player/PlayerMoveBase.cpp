/*
 * Switches the object this component sits on, with its whole tree's colliders when going limp.
 */
#include "player/PlayerMoveBase.h"

#include "engine/core/GameObject.h"
#include "player/RagdollSwitch.h"

void PlayerMoveBase::EnableRagdoll() {
    MakeRagdollLimp(*gameObject(), nullptr);
}

void PlayerMoveBase::DisableRagdoll() {
    MakeRagdollStiff(*gameObject(), *transform());
}
