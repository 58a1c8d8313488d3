/*
 * Shows one store cell's achievement text and progress, and unlocks that cell's character once a
 * rewarded video has been watched. Open keeps the cell, and the video's callback reads it later to
 * know whom to unlock and which cell to set up again.
 */
#include "ui/popups/UnlockAchPrimaryPopup.h"

#include <cmath>
#include <sstream>

#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "ui/UIManager.h"
#include "ui/pages/PrimaryStoreCells.h"
#include "ui/pages/StoreAchievements.h"

namespace {

// A float target as a number is written by default: no trailing ".0" for whole numbers.
std::string NumberText(float value) {
    std::ostringstream out;
    // At most six significant digits: 10 prints "10" and 2.5 prints "2.5".
    out << value;
    return out.str();
}

}  // namespace

void UnlockAchPrimaryPopup::Open(AchPrimaryStoreButton* _button) {
    unlockChRef = _button;
    if (_button) {
        const PrimaryAchivementDesign& ach = _button->scd;
        if (achivementDesc)
            achivementDesc->SetKey(ach.characterInfo.characterName, ach.achievementDescription);
        if (achProgress)
            achProgress->text =
                std::to_string(AchievementProgress(ach)) + "/" + NumberText(ach.targetToReach);
    }
    gameObject()->SetActive(true);
}

void UnlockAchPrimaryPopup::OnRVButton() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The video's answer may come after the popup is gone, so the callback holds a reference it
    // can test.
    const eq::Ref<UnlockAchPrimaryPopup> self(this);
    ui->ShowRewardedVideo([self](bool watched) {
        if (!watched || !self) return;
        if (self->unlockChRef) {
            SavedData::Instance()->UnlockCharacter(self->unlockChRef->CharacterName());
            self->unlockChRef->Setup();
        }
        self->gameObject()->SetActive(false);
    });
}

void UnlockAchPrimaryPopup::Close() {
    gameObject()->SetActive(false);
}
