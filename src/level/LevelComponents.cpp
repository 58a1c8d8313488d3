/*
 * Makes the level's component types known to the registry by name and its asset folders known to
 * validation, all in one call.
 */
#include "level/LevelComponents.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "level/Ground.h"
#include "level/Layer.h"
#include "level/LayerCornerTrigger.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/LevelPreview.h"
#include "level/SkinableObject.h"
#include "level/SplinePath.h"

void RegisterLevelComponents() {
    // The flag lasts for the whole run, so repeated calls return at once and nothing is registered
    // twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using eq::ComponentRegistry;
    // The names are written out by hand, so renaming a class does not change the name it is
    // registered under.
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<Level>("Level");
    ComponentRegistry::Register<Layer>("Layer");
    ComponentRegistry::Register<Ground>("Ground");
    ComponentRegistry::Register<LayerCornerTrigger>("LayerCornerTrigger");
    ComponentRegistry::Register<SkinableObject>("SkinableObject");
    ComponentRegistry::Register<SplinePath>("SplinePath");
    ComponentRegistry::Register<LevelPreview>("LevelPreview");
    eq::AssetKinds::RegisterTemplates("Layers");
    eq::AssetKinds::Register<eq::Material>("Materials");
}
