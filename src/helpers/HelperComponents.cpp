/*
 * Enters LerpPosition in the component registry; a static flag makes later calls return at once.
 */
#include "helpers/HelperComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "helpers/LerpPosition.h"

void RegisterHelperComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eq::ComponentRegistry::Register<LerpPosition>("LerpPosition");
}
