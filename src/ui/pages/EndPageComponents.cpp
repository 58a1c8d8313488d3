/*
 * Registers the component classes of the win, game-over and balloon pages, and the methods on them
 * that can be called by name. Each string repeats the identifier of its class or method but is not
 * tied to it by the compiler, so renaming one leaves the other as it was.
 */
#include "ui/pages/EndPageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "ui/pages/CollectBallonsTab.h"
#include "ui/pages/GameOverTabs.h"
#include "ui/pages/LevelWinTabs.h"
#include "ui/rewards/UIBallonPopParticles.h"
#include "ui/rewards/UIBalloonButton.h"
#include "ui/rewards/UICollectCoinsAnim.h"
#include "ui/rewards/UICollectMoveTo.h"
#include "ui/rewards/UIParticles.h"
#include "ui/rewards/UIRawBackground.h"

void RegisterEndPageComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    ComponentRegistry::Register<LevelWinTab>("LevelWinTab");
    ComponentRegistry::Register<LevelWinTabFinishType2>("LevelWinTabFinishType2");
    // SetButtons is virtual, so calling it through this pointer on a LevelWinTabFinishType2 runs
    // that class's override.
    Methods::Register("SetButtons", &LevelWinTab::SetButtons);
    Methods::Register("OnCollectRv", &LevelWinTabFinishType2::OnCollectRv);

    ComponentRegistry::Register<GameOverTab>("GameOverTab");
    ComponentRegistry::Register<GameOverProtoTab>("GameOverProtoTab");

    ComponentRegistry::Register<CollectBallonsTab>("CollectBallonsTab");
    // The string is the bare method name; the class it belongs to comes only from the type of the
    // member pointer.
    Methods::Register("StartCoinAnim", &CollectBallonsTab::StartCoinAnim);
    Methods::Register("PlayShowButtonsAnim", &CollectBallonsTab::PlayShowButtonsAnim);

    ComponentRegistry::Register<UIParticles>("UIParticles");
    ComponentRegistry::Register<UIRawBackground>("UIRawBackground");
    ComponentRegistry::Register<UIBalloonButton>("UIBalloonButton");
    Methods::Register("OnButtonPressed", &UIBalloonButton::OnButtonPressed);
    Methods::Register("PlayPopParticles", &UIBalloonButton::PlayPopParticles);
    ComponentRegistry::Register<UIBallonPopParticles>("UIBallonPopParticles");
    ComponentRegistry::Register<UICollectCoinsAnim>("UICollectCoinsAnim");
    // GiveCoins belongs to the coin animation and not to the balloon button, whose own methods are
    // registered above.
    Methods::Register("GiveCoins", &UICollectCoinsAnim::GiveCoins);
    ComponentRegistry::Register<UICollectMoveTo>("UICollectMoveTo");
    Methods::Register("StartMove", &UICollectMoveTo::StartMove);
}
