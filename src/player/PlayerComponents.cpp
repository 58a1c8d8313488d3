/*
 * Ties each player component class to the name it is registered under, and registers the
 * "Characters" templates, once per process.
 */
#include "player/PlayerComponents.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ComponentRegistry.h"
#include "player/Backpack.h"
#include "player/Character.h"
#include "player/CharacterForwardMovement.h"
#include "player/CharacterSplineMovement.h"
#include "player/InputChecker.h"
#include "player/PlayerController.h"
#include "player/PlayerMoveBase.h"

void RegisterPlayerComponents() {
    // Lives as long as the process, so a second call returns before registering any name twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The string is the key in the registry, so renaming a class doesn't require changing it,
    // while changing the string breaks whatever looks the component up by the old name.
    eq::ComponentRegistry::Register<InputChecker>("InputChecker");
    eq::ComponentRegistry::Register<PlayerController>("PlayerController");
    eq::ComponentRegistry::Register<Character>("Character");
    eq::ComponentRegistry::Register<CharacterForwardMovement>("CharacterForwardMovement");
    eq::ComponentRegistry::Register<CharacterSplineMovement>("CharacterSplineMovement");
    eq::ComponentRegistry::Register<PlayerMoveBase>("PlayerMoveBase");
    eq::ComponentRegistry::Register<Backpack>("Backpack");
    eq::AssetKinds::RegisterTemplates("Characters");
}
