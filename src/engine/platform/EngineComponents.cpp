/*
 * Runs the registration functions of animation, audio, physics, rendering and UI once per process;
 * later calls do nothing.
 */
#include "engine/platform/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace eq {

void RegisterEngineComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls, so a call nested in one of them returns at once.
    registered = true;
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    ui::RegisterUiComponents();
}

}  // namespace eq
