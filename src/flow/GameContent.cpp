/*
 * Fills the registries that scene data is resolved against, and builds scenes from template
 * assets. RegisterGameContent runs the modules' registrations once and hands lower layers
 * callbacks for what they cannot reach themselves: the unlockable names, the run's score and the
 * debug panel's calls. It has to run before InstantiateScene, because scenes refer to component
 * types by their registered names.
 */
#include "flow/GameContent.h"

#include <string>
#include <vector>

#include "analytics/AnalyticsComponents.h"
#include "camera/CameraComponents.h"
#include "core/SavedData.h"
#include "debug/DebugComponents.h"
#include "debug/DebugFlow.h"
#include "design/DesignAssetKinds.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "feedback/FeedbackComponents.h"
#include "flow/GameManager.h"
#include "helpers/HelperComponents.h"
#include "interactables/InteractableComponents.h"
#include "level/LevelComponents.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "pole/PoleComponents.h"
#include "ui/UiPageComponents.h"

namespace {

// A call of the game manager's, made when one lives.
template <class... Args>
auto OnGameManager(void (GameManager::*method)(Args...)) {
    // The manager is looked up when the callback runs, not when it is made. It can therefore be
    // stored before a manager exists, and it does nothing while there is none. The method's
    // parameters become the callback's: SetSoundIndex yields one that takes an int.
    return [method](Args... args) {
        if (GameManager* game = GameManager::Instance()) (game->*method)(args...);
    };
}

}  // namespace

void RegisterGameContent() {
    // Later calls return at once, so names are not registered twice and the debug callbacks are
    // not replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDesignAssetKinds();
    // Passing a function instead of the names leaves the store settings unread until it is called.
    SavedData::SetUnlockCatalogueSource([] { return DesignData::StoreSettings().UnlockableNames(); });
    RegisterHelperComponents();
    RegisterLevelComponents();
    RegisterPoleComponents();
    RegisterPlayerComponents();
    RegisterCameraComponents();
    RegisterInteractableComponents();
    eq::ComponentRegistry::Register<GameManager>("GameManager");
    // Entry points for controls and animation events of the scene.
    eq::Methods::Register("PlayVibrationWithRandomDelay", &GameManager::PlayVibrationWithRandomDelay);
    eq::Methods::Register("LoadAndStartLevel", &GameManager::LoadAndStartLevel);
    RegisterFeedbackComponents();
    // Analytics sit below the player, so the run's score reaches them as a callback.
    RegisterAnalyticsComponents([] {
        // Looked up at each call, so a player that replaced another is picked up; with none alive
        // the score reads 0.
        const PlayerController* player = PlayerController::Instance();
        return player ? player->scoring.score() : 0;
    });
    RegisterUiPageComponents();
    RegisterDebugComponents();
    // The debug panel sits below the game manager and reaches it through these.
    DebugFlow::Current() = {.resetProgression = OnGameManager(&GameManager::ResetProgression),
                            .setLevelProgression = OnGameManager(&GameManager::SetLevelProgression),
                            .setCohortId = OnGameManager(&GameManager::SetCohortId),
                            .changeEnvironmentSkin = OnGameManager(&GameManager::ChangeEnvironmentSkin),
                            .setSoundIndex = OnGameManager(&GameManager::SetSoundIndex),
                            .updateGravity = OnGameManager(&GameManager::UpdateGravity)};
}

eq::GameObject* InstantiateScene(eq::Scene& scene, std::string_view name) {
    // The name comes without its folder: "Main" loads "Scenes/Main".
    const std::string path = "Scenes/" + std::string(name);
    const eq::Template* source = eq::Resources::Load<eq::Template>(path);
    if (!source) {
        eq::Log::Error("No scene at \"" + path + "\"");
        return nullptr;
    }
    std::vector<eq::AssetError> errors;
    // Problems met while building are gathered in the list and logged below. Whether anything was
    // built shows only in the returned root, so callers must test it for null.
    eq::GameObject* root = eq::Instantiate(*source, scene, nullptr, errors);
    for (const eq::AssetError& error : errors) eq::Log::Error(error.ToString());
    return root;
}
