/*
 * Ties the text names of the physics components to their C++ classes in the component registry,
 * once per process.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace eq {

void RegisterPhysicsComponents() {
    // Set before the registrations and kept for the life of the process, so a second call returns
    // at once and no name is registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<CylinderCollider>("CylinderCollider");
    ComponentRegistry::Register<ConeTwistJoint>("ConeTwistJoint");
    ComponentRegistry::Register<SpringJoint>("SpringJoint");
}

}  // namespace eq
