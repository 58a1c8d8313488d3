/*
 * Ties the names used in scene and template files to the component classes and button methods
 * behind them. One call registers the page templates, the manager, the pages and their methods,
 * and hands groups of related components to their own register functions. The strings are the
 * contract with the data: a class can be renamed in C++ freely, but changing its string breaks the
 * files that use it.
 */
#include "ui/UiPageComponents.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "ui/CameraFlash.h"
#include "ui/MenuPage.h"
#include "ui/PageStandIn.h"
#include "ui/PageTab.h"
#include "ui/UIManager.h"
#include "ui/anim/UiAnimComponents.h"
#include "ui/pages/CollectBallonsPage.h"
#include "ui/pages/EndPageComponents.h"
#include "ui/pages/GameOverPage.h"
#include "ui/pages/InGamePage.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/PrimaryStorePage.h"
#include "ui/pages/MainPageComponents.h"
#include "ui/pages/SecondaryStorePage.h"
#include "ui/pages/WinPage.h"
#include "ui/popups/UnlockAchPrimaryPopup.h"
#include "ui/popups/UnlockSecondaryAchPopup.h"

void RegisterUiPageComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    // Each page and popup of the scene is a template of its own.
    eq::AssetKinds::RegisterTemplates("UI");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<CameraFlash>("CameraFlash");
    ComponentRegistry::Register<DebugFakeAds>("DebugFakeAds");
    // A method is registered by its bare name, and the member pointer supplies the class it
    // belongs to.
    Methods::Register("OnCloseInterstitial", &DebugFakeAds::OnCloseInterstitial);
    Methods::Register("OnCloseRV", &DebugFakeAds::OnCloseRV);
    ComponentRegistry::Register<MenuPage>("MenuPage");
    ComponentRegistry::Register<PageTab>("PageTab");
    ComponentRegistry::Register<PageStandIn>("PageStandIn");

    ComponentRegistry::Register<MainPage>("MainPage");
    Methods::Register("OnStoreButton", &MainPage::OnStoreButton);
    Methods::Register("OnPoleStoreButton", &MainPage::OnPoleStoreButton);
    Methods::Register("OnDebugButton", &MainPage::OnDebugButton);
    RegisterMainPageComponents();

    ComponentRegistry::Register<InGamePage>("InGamePage");
    Methods::Register("OnPauseGame", &InGamePage::OnPauseGame);
    Methods::Register("OnResumeGame", &InGamePage::OnResumeGame);
    ComponentRegistry::Register<InGamePageTab>("InGamePageTab");
    // The score pop-ups, the flying coin and the perfect text counter are registered here.
    RegisterUiAnimComponents();

    ComponentRegistry::Register<WinPage>("WinPage");
    Methods::Register("OnContinueButton", &WinPage::OnContinueButton);
    Methods::Register("OnCollectButton", &WinPage::OnCollectButton);

    ComponentRegistry::Register<GameOverPage>("GameOverPage");
    Methods::Register("OnRestartButton", &GameOverPage::OnRestartButton);
    Methods::Register("OnSkipLevel", &GameOverPage::OnSkipLevel);

    ComponentRegistry::Register<CollectBallonsPage>("CollectBallonsPage");
    // WinPage registers the same name above; the two differ only in the class of the member
    // pointer, so a button's target object matters as much as the method name.
    Methods::Register("OnContinueButton", &CollectBallonsPage::OnContinueButton);
    Methods::Register("OnOpenAgainButton", &CollectBallonsPage::OnOpenAgainButton);
    RegisterEndPageComponents();

    RegisterPrimaryStoreComponents();
    RegisterSecondaryStoreComponents();

    ComponentRegistry::Register<UnlockSecondaryAchPopup>("UnlockSecondaryAchPopup");
    // Short names such as Close and Use are tied to this popup by the member pointer.
    Methods::Register("Close", &UnlockSecondaryAchPopup::Close);
    Methods::Register("Use", &UnlockSecondaryAchPopup::Use);
}
