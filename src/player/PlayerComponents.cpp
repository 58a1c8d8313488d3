#include "player/PlayerComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "player/InputChecker.h"

void RegisterPlayerComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eq::ComponentRegistry::Register<InputChecker>("InputChecker");
}
