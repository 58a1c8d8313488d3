/*
 * Shows how far the player has run through the loaded level. SetupUILevelProgression writes the
 * level numbers once and then refreshes the bar; later movement shows only when
 * UpdateLevelProgression is called again. Missing managers fall back to level 1 and an empty bar.
 */
#include "ui/pages/UILevelProgression.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"

void UILevelProgression::SetupUILevelProgression(bool _hidePlayer) {
    const LevelManager* levels = LevelManager::Instance();
    ShowLevel(levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->displayIndex() : 1, _hidePlayer);
    UpdateLevelProgression();
}

void UILevelProgression::ShowLevel(int _displayNumber, bool _hidePlayer) {
    if (currentLevel) currentLevel->text = std::to_string(_displayNumber);
    if (nextLevel) nextLevel->text = std::to_string(_displayNumber + 1);
    if (playerIndicator) playerIndicator->gameObject()->SetActive(!_hidePlayer);
}

void UILevelProgression::UpdateLevelProgression() {
    const PlayerController* player = PlayerController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    ShowProgress(player ? player->DistanceTraveled() : 0, levels ? levels->WorldLength() : 0);
}

void UILevelProgression::ShowProgress(float _distanceTraveled, float _worldLength) {
    // The marker's position is derived from the fill amount, so without a fill image the marker
    // stays put as well.
    if (!fill) return;
    // Before a level is built its length is 0: an empty bar rather than a division by zero.
    fill->fillAmount = _worldLength > 0 ? std::clamp(_distanceTraveled / _worldLength, 0.0f, 1.0f) : 0.0f;
    if (!background || !playerIndicator) return;
    // The marker's own width is taken off so it stays within the bar: a bar 300 wide and a marker
    // 40 wide leave 260 of travel, and half progress puts it at 130.
    const float track = background->rect().size.x - playerIndicator->rect().size.x;
    playerIndicator->SetAnchoredPosition({track * fill->fillAmount, playerIndicator->anchoredPosition().y});
}
