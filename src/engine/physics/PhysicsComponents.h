#pragma once

namespace eq {

// Registers the physics components with the template registry. Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace eq
