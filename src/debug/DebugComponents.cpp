#include "debug/DebugComponents.h"

#include "debug/DebugLevelKeys.h"
#include "debug/FPSCounter.h"
#include "debug/StandInTapInput.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterDebugComponents() {
    eq::ComponentRegistry::Register<FPSCounter>("FPSCounter");
    eq::ComponentRegistry::Register<DebugLevelKeys>("DebugLevelKeys");
    eq::ComponentRegistry::Register<StandInTapInput>("StandInTapInput");
}
