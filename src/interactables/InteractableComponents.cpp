#include "interactables/InteractableComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "interactables/PoleSizeModifier.h"

void RegisterInteractableComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eq::ComponentRegistry::Register<PoleSizeModifier>("PoleSizeModifier");
}
