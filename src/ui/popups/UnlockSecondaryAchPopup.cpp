#include "ui/popups/UnlockSecondaryAchPopup.h"

#include <cmath>
#include <cstdio>

#include "core/ActionsController.h"
#include "core/GameFlow.h"
#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "progression/AchievementManager.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"

std::string UnlockSecondaryAchPopup::PercentText(float _progress) {
    double percent = static_cast<double>(_progress) * 100.0;
    // Two poles at one level leave no way to go (an infinite or undefined progress), and the first
    // level lies before the way to the first pole starts (a negative one): read those as the whole
    // way or none of it rather than print a sign the font has no glyph for or a minus.
    if (std::isnan(percent) || percent < 0) percent = 0;
    if (std::isinf(percent)) percent = 100;
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f%%", percent);
    return text;
}

void UnlockSecondaryAchPopup::Open(const SecondaryAchivementDesign& _ach, bool _canUse) {
    achRef = _ach;
    SetActiveIfSet(useContainer, _canUse);
    SetActiveIfSet(okContainer, !_canUse);
    const AchievementManager* achievements = AchievementManager::Instance();
    const float p = _canUse ? 1.0f : achievements ? achievements->PoleProgress : 0.0f;
    if (progressText) progressText->text = PercentText(p);
    if (progress) progress->SetValue(p);
    if (poleIcon) poleIcon->sprite = _ach.uiPoleImage;
    gameObject()->SetActive(true);
}

void UnlockSecondaryAchPopup::Use() {
    SavedData::Instance()->SetSelectedPole(achRef.poleName);
    if (IGameFlow* flow = IGameFlow::Current()) flow->LoadLevel();
    ActionsController::Instance()->gameplayEvents().SendOnAchSecondaryStorePressed();
    Close();
}

void UnlockSecondaryAchPopup::Close() {
    gameObject()->SetActive(false);
    ActionsController::Instance()->gameplayEvents().SendOnSecondaryAchPopupClosed();
}

void UnlockSecondaryAchPopup::OpenIfDue() {
    const UIManager* ui = UIManager::Instance();
    AchievementManager* achievements = AchievementManager::Instance();
    if (!ui || !achievements || !LoadedUISettings().enableSecondaryAchievementStore) return;
    const bool fresh = achievements->HasPoleUnlockedAch;
    // The popup is built only once there is something to show in it.
    if (const std::optional<SecondaryAchivementDesign> pole = achievements->PolePopupToShow())
        if (UnlockSecondaryAchPopup* popup = ui->unlockPoleAchPopup.get()) popup->Open(*pole, fresh);
}
