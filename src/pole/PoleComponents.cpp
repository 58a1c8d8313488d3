/*
 * Enters the pole component types and template folders into the engine's registries, with a static
 * flag that makes every call after the first return at once.
 */
#include "pole/PoleComponents.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ComponentRegistry.h"
#include "pole/PoleVisual.h"
#include "pole/PoleVisualBase.h"
#include "pole/PoleVisualV2.h"
#include "pole/Rail.h"

void RegisterPoleComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call made during registration would also return.
    registered = true;
    using eq::ComponentRegistry;
    ComponentRegistry::Register<PoleVisualBase>("PoleVisualBase");
    ComponentRegistry::Register<PoleVisual>("PoleVisual");
    ComponentRegistry::Register<PoleVisualV2>("PoleVisualV2");
    ComponentRegistry::Register<Rail>("Rail");
    eq::AssetKinds::RegisterTemplates("Poles");
    eq::AssetKinds::RegisterTemplates("Effects/RailSparks");
}
