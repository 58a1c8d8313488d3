/*
 * Ties the debug component types, and three methods of the in-game readout, to the strings by
 * which they are looked up. A string here and its use in the scene data must stay the same.
 */
#include "debug/DebugComponents.h"

#include "debug/Autoplay.h"
#include "debug/DebugLevelKeys.h"
#include "debug/DebugPanelKey.h"
#include "debug/FPSCounter.h"
#include "debug/InGameDebugPanel.h"
#include "debug/UIDebugPanel.h"
#include "debug/UIGameplayParams.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"

void RegisterDebugComponents() {
    eq::ComponentRegistry::Register<FPSCounter>("FPSCounter");
    eq::ComponentRegistry::Register<DebugLevelKeys>("DebugLevelKeys");
    eq::ComponentRegistry::Register<DebugPanelKey>("DebugPanelKey");
    eq::ComponentRegistry::Register<Autoplay>("Autoplay");
    eq::ComponentRegistry::Register<UIDebugPanel>("UIDebugPanel");
    eq::ComponentRegistry::Register<UIGameplayParams>("UIGameplayParams");
    eq::ComponentRegistry::Register<InGameDebugPanel>("InGameDebugPanel");
    // The names carry no class; the member pointer supplies it. UIDebugPanel's and
    // UIGameplayParams' handlers are called directly from their OnDevGui.
    eq::Methods::Register("OnHide", &InGameDebugPanel::OnHide);
    eq::Methods::Register("OnLevelRestart", &InGameDebugPanel::OnLevelRestart);
    eq::Methods::Register("OnLevelWin", &InGameDebugPanel::OnLevelWin);
}
