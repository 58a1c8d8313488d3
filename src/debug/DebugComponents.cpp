#include "debug/DebugComponents.h"

#include "debug/DebugFakeAds.h"
#include "debug/DebugLevelKeys.h"
#include "debug/FPSCounter.h"
#include "debug/StandInTapInput.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"

void RegisterDebugComponents() {
    eq::ComponentRegistry::Register<DebugFakeAds>("DebugFakeAds");
    eq::Methods::Register("OnCloseInterstitial", &DebugFakeAds::OnCloseInterstitial);
    eq::Methods::Register("OnCloseRV", &DebugFakeAds::OnCloseRV);
    eq::ComponentRegistry::Register<FPSCounter>("FPSCounter");
    eq::ComponentRegistry::Register<DebugLevelKeys>("DebugLevelKeys");
    eq::ComponentRegistry::Register<StandInTapInput>("StandInTapInput");
}
