/*
 * Ties text names to the component classes of the main page and to the handlers those classes
 * expose. A Register call on ComponentRegistry pairs a string with a type, and one on Methods
 * pairs a string with a pointer to a member function. The strings are literals, so renaming a
 * class or method in C++ leaves its registered name as it was. Handler names are given without
 * their class.
 */
#include "ui/pages/MainPageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "ui/pages/FirstPlayTutorial.h"
#include "ui/pages/MainPageTabs.h"
#include "ui/pages/OfflineEarningsButton.h"
#include "ui/pages/UIBonusLevelProgression.h"
#include "ui/pages/UICountingText.h"
#include "ui/pages/UILevelProgression.h"
#include "ui/pages/UIPressFace.h"
#include "ui/pages/UISettingsMenu.h"
#include "ui/popups/OfflineEarningsPopup.h"

void RegisterMainPageComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    // These components are registered by type alone: the tabs and level cells get no named
    // handlers here.
    ComponentRegistry::Register<MainPageTab>("MainPageTab");
    ComponentRegistry::Register<BonusLevelTab>("BonusLevelTab");
    ComponentRegistry::Register<UIBonusLevelProgression>("UIBonusLevelProgression");
    ComponentRegistry::Register<UIBonusLevelElement>("UIBonusLevelElement");
    ComponentRegistry::Register<UILevelProgression>("UILevelProgression");
    ComponentRegistry::Register<UICountingText>("UICountingText");
    ComponentRegistry::Register<UIPressFace>("UIPressFace");
    ComponentRegistry::Register<FirstPlayTutorial>("FirstPlayTutorial");

    ComponentRegistry::Register<OfflineEarningsButton>("OfflineEarningsButton");
    // LevelUp is private and not registered, so a level is gained through these two handlers,
    // after a payment or a watched video.
    Methods::Register("OnNormalButton", &OfflineEarningsButton::OnNormalButton);
    Methods::Register("OnRvButton", &OfflineEarningsButton::OnRvButton);
    ComponentRegistry::Register<OfflineEarningsPopup>("OfflineEarningsPopup");
    Methods::Register("OnCollect", &OfflineEarningsPopup::OnCollect);
    Methods::Register("OnRvCollect", &OfflineEarningsPopup::OnRvCollect);
    Methods::Register("Close", &OfflineEarningsPopup::Close);

    ComponentRegistry::Register<UISettingsElement>("UISettingsElement");
    Methods::Register("OnSettingsButton", &UISettingsElement::OnSettingsButton);
    Methods::Register("HideMenuContainer", &UISettingsElement::HideMenuContainer);
    ComponentRegistry::Register<UISettingsButton>("UISettingsButton");
    ComponentRegistry::Register<UISoundButton>("UISoundButton");
    // Sound, like vibration below, has separate handlers for on and off instead of one toggle, so
    // a repeated call asks for the same state again.
    Methods::Register("OnSoundOn", &UISoundButton::OnSoundOn);
    Methods::Register("OnSoundOff", &UISoundButton::OnSoundOff);
    ComponentRegistry::Register<UIVibrationButton>("UIVibrationButton");
    Methods::Register("OnVibrationOn", &UIVibrationButton::OnVibrationOn);
    Methods::Register("OnVibrationOff", &UIVibrationButton::OnVibrationOff);
}
