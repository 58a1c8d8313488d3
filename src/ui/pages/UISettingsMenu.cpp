/*
 * Runs the settings menu, its opening button and the two switches inside it. The menu tracks its
 * state in isOpen and drives the animator's "Open" flag from it. The switches hold no state of
 * their own: they write SavedData, then redraw their icons from what it returns. Each switch also
 * reports its press through the gameplay events.
 */
#include "ui/pages/UISettingsMenu.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "ui/UIManager.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/PageHelpers.h"

void UISettingsElement::OnEnable() {
    // A menu disabled while open comes back closed, and its content is hidden at once because no
    // fold is played here.
    isOpen = false;
    HideMenuContainer();
}

void UISettingsElement::OnSettingsButton() {
    if (isOpen)
        CloseMenu();
    else
        OpenMenu();
}

void UISettingsElement::OpenMenu() {
    isOpen = true;
    SetActiveIfSet(menuContainer, true);
    if (anim) anim->SetBool("Open", true);
}

void UISettingsElement::CloseMenu() {
    // The container is left active on purpose, since hiding it here would cut the fold short.
    isOpen = false;
    if (anim) anim->SetBool("Open", false);
}

void UISettingsElement::HideMenuContainer() {
    SetActiveIfSet(menuContainer, false);
}

void UISettingsButton::OnPointerDown(const eq::ui::PointerEventData&) {
    // Each press starts from 0, so two holds of 3 seconds do not add up to the 4 needed.
    debugTime = 0;
    countTime = true;
}

void UISettingsButton::OnPointerUp(const eq::ui::PointerEventData&) {
    countTime = false;
}

void UISettingsButton::Update() {
    Count(eq::Time::unscaledDeltaTime());
}

void UISettingsButton::Count(float _seconds) {
    if (!countTime) return;
    debugTime += _seconds;
    if (debugTime < kDebugHold) return;
    // Cleared before the call, so later frames of the same hold return at the top and the panel is
    // not toggled again.
    countTime = false;
    UIManager* ui = UIManager::Instance();
    if (auto* main = ui ? dynamic_cast<MainPage*>(ui->mainPage.get()) : nullptr) main->OnDebugButton();
}

void UISoundButton::OnSoundOn() {
    // This handler belongs to the icon that shows sound as on, so pressing it switches sound off.
    // The value is saved before the icons are redrawn because ChangeSoundIcon reads it back.
    SavedData::Instance()->SetIsSoundOn(false);
    ChangeSoundIcon();
    ActionsController::Instance()->gameplayEvents().SendOnPageButtonPressed("Sound");
}

void UISoundButton::OnSoundOff() {
    SavedData::Instance()->SetIsSoundOn(true);
    ChangeSoundIcon();
    ActionsController::Instance()->gameplayEvents().SendOnPageButtonPressed("Sound");
}

void UISoundButton::ChangeSoundIcon() {
    const bool on = SavedData::Instance()->IsSoundOn();
    SetActiveIfSet(soundOff, !on);
    SetActiveIfSet(soundOn, on);
}

void UIVibrationButton::OnVibrationOn() {
    SavedData::Instance()->SetIsVibrationOn(false);
    ChangeVibrationIcon();
    eq::Haptics::Vibrate();
    ActionsController::Instance()->gameplayEvents().SendOnPageButtonPressed("Vibration");
}

void UIVibrationButton::OnVibrationOff() {
    SavedData::Instance()->SetIsVibrationOn(true);
    ChangeVibrationIcon();
    ActionsController::Instance()->gameplayEvents().SendOnPageButtonPressed("Vibration");
}

void UIVibrationButton::ChangeVibrationIcon() {
    const bool on = SavedData::Instance()->IsVibrationOn();
    SetActiveIfSet(vibrationOff, !on);
    SetActiveIfSet(vibrationOn, on);
}
