/*
 * Links the level-object classes to the strings by which scene data and delayed calls refer to
 * them. The single function enters twelve component types in the registry and then binds one
 * method name for two of the classes. The names are plain string literals, so renaming a class
 * leaves its registered name as it was.
 */
#include "interactables/InteractableComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "interactables/AnimationTrigger.h"
#include "interactables/CameraAdjustTrigger.h"
#include "interactables/CoinObject.h"
#include "interactables/FinishBase.h"
#include "interactables/FinishBox.h"
#include "interactables/FinishType1.h"
#include "interactables/LevelUpObject.h"
#include "interactables/ParticlesTrigger.h"
#include "interactables/PlayAnimOnHit.h"
#include "interactables/PoleSizeModifier.h"
#include "interactables/ScoreTrigger.h"
#include "interactables/SpeedIncreaseTrigger.h"

void RegisterInteractableComponents() {
    // Set on the first call, so a repeated call returns before it reaches either registry.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using eq::ComponentRegistry;
    ComponentRegistry::Register<AnimationTrigger>("AnimationTrigger");
    ComponentRegistry::Register<ParticlesTrigger>("ParticlesTrigger");
    ComponentRegistry::Register<CameraAdjustTrigger>("CameraAdjustTrigger");
    ComponentRegistry::Register<ScoreTrigger>("ScoreTrigger");
    ComponentRegistry::Register<LevelUpObject>("LevelUpObject");
    ComponentRegistry::Register<PoleSizeModifier>("PoleSizeModifier");
    ComponentRegistry::Register<SpeedIncreaseTrigger>("SpeedIncreaseTrigger");
    ComponentRegistry::Register<CoinObject>("CoinObject");
    ComponentRegistry::Register<PlayAnimOnHit>("PlayAnimOnHit");
    ComponentRegistry::Register<FinishBase>("FinishBase");
    ComponentRegistry::Register<FinishType1>("FinishType1");
    ComponentRegistry::Register<FinishBox>("FinishBox");
    // Animation events and delayed calls name it.
    eq::Methods::Register("DestroyMe", &CoinObject::DestroyMe);
    // PlayAnimOnHit reaches this through Invoke("DestroyMe", ...), so both strings have to stay
    // equal.
    eq::Methods::Register("DestroyMe", &PlayAnimOnHit::DestroyMe);
}
