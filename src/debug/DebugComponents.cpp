#include "debug/DebugComponents.h"

#include "debug/Autoplay.h"
#include "debug/DebugLevelKeys.h"
#include "debug/FPSCounter.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterDebugComponents() {
    eq::ComponentRegistry::Register<FPSCounter>("FPSCounter");
    eq::ComponentRegistry::Register<DebugLevelKeys>("DebugLevelKeys");
    eq::ComponentRegistry::Register<Autoplay>("Autoplay");
}
