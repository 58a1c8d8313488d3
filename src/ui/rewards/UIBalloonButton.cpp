/*
 * Handles the one tap a balloon accepts: it draws an amount, shows it and announces the press.
 * With a clip, the pop itself waits for the clip's event to call PlayPopParticles; without one it
 * follows at once. The amount passes between the two through coins.
 */
#include "ui/rewards/UIBalloonButton.h"

#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"

void UIBalloonButton::Awake() {
    if (closedState) closedState->SetActive(true);
    if (openState) openState->SetActive(false);
}

void UIBalloonButton::OnButtonPressed() {
    const UIManager* ui = UIManager::Instance();
    // Tested before popped_ is set, so a tap the page refuses leaves the balloon unpopped for a
    // later one.
    if (popped_ || !ui || !ui->CanCollectBallons()) return;
    popped_ = true;
    const bool clip = anim && anim->Play();
    const std::vector<int>& amounts = LoadedUISettings().balloonsPopCoinsToGive;
    if (amounts.empty()) eq::Log::Error("UIBalloonButton: the cohort lists no balloon coin amounts");
    // An empty list gives 0 coins, and the balloon still pops.
    coins = amounts.empty()
                ? 0
                : amounts[static_cast<std::size_t>(eq::Random::Range(0, static_cast<int>(amounts.size())))];
    if (coinsToGive) coinsToGive->text = std::to_string(coins);
    if (auto* button = GetComponent<eq::ui::Button>()) button->interactable = false;
    const GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    events.SendOnPlayOpeBonusSound();
    events.SendOnBalloonsButtonPressed();
    if (!clip) PlayPopParticles();
}

void UIBalloonButton::PlayPopParticles() {
    if (closedState) closedState->SetActive(false);
    if (openState) openState->SetActive(true);
    if (popParticles) popParticles->PlayAnim(coins);
}

void UIBalloonButton::SetEndRect(eq::Ref<eq::ui::RectTransform> _endRect) {
    if (popParticles) popParticles->SetEndCollectCoinTransform(_endRect);
}
