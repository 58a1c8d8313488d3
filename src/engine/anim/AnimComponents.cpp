/*
 * Makes both animation components and the Transform's animatable properties known to the
 * registries; a static flag turns every call after the first into a no-op.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace eq {

void RegisterAnimComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<Animator>("Animator");
    AnimatedProperties::RegisterTransformProperties();
}

}  // namespace eq
