/*
 * Fills the game-over layouts each time they are enabled, reading the score from the player and
 * the coins from the saved data. Both layouts share the same two steps, and each widget is
 * optional.
 */
#include "ui/pages/GameOverTabs.h"

#include <string>

#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "player/PlayerController.h"

void GameOverProtoTab::OnEnable() {
    ShowRun();
    ShowRestart();
}

void GameOverProtoTab::ShowRun() {
    const PlayerController* player = PlayerController::Instance();
    if (currentScore) currentScore->text = std::to_string(player ? player->scoring.currentScore : 0);
    // The balance already holds the run's coins: a death banks them.
    if (currentCoins) currentCoins->text = std::to_string(SavedData::Instance()->SoftCurrency());
    if (currentProgression) currentProgression->SetupUILevelProgression(true);
}

void GameOverProtoTab::ShowRestart() {
    if (!levelRestart) return;
    levelRestart->gameObject()->SetActive(true);
    if (auto* attention = levelRestart->GetComponent<eq::Animation>()) attention->Play();
}

// Repeats the base steps instead of calling the base OnEnable, with the skip button switched on
// between them.
void GameOverTab::OnEnable() {
    ShowRun();
    if (levelSkip) levelSkip->gameObject()->SetActive(true);
    ShowRestart();
}
