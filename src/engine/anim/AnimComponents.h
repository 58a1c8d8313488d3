#pragma once

namespace eq {

// Registers Animation and Animator with the template registry and the Transform's properties with the
// animation bindings. Safe to call more than once.
void RegisterAnimComponents();

}  // namespace eq
