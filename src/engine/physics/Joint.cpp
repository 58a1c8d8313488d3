/*
 * Enabling registers the joint with its scene's physics world, if there is one; disabling or
 * destroying takes it out.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"

namespace eq {

Joint::~Joint() {
    if (world_) world_->Remove(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(scene())) world->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace eq
