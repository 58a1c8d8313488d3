/*
 * Adds up the coins of finish box events from Awake until OnDestroy, then pays the sum and reports
 * the win when the player enters during play.
 */
#include "interactables/FinishType1.h"

#include "core/ActionsController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "helpers/EventLink.h"
#include "interactables/PlayerSide.h"
#include "interactables/ScoringSystem.h"

void FinishType1::Awake() {
    LinkEvent(ActionsController::Instance()->gameplayEvents().onFinishBoxTrigger, this,
              &FinishType1::OnFinishBoxTrigger, true);
    subscribed_ = true;
    // Kept before any box adds to it: built with 10, boxes of 5 and 20 make 35, and OnReuse
    // returns to 10.
    builtCoins_ = coinsToAdd;
}

void FinishType1::OnReuse() {
    coinsToAdd = builtCoins_;
}

void FinishType1::OnDestroy() {
    if (!subscribed_) return;
    LinkEvent(ActionsController::Instance()->gameplayEvents().onFinishBoxTrigger, this,
              &FinishType1::OnFinishBoxTrigger, false);
    subscribed_ = false;
}

void FinishType1::OnFinishBoxTrigger(int _coins) {
    coinsToAdd += _coins;
}

void FinishType1::OnTriggerEnter(eq::Collider& _other) {
    if (!_other.gameObject()->CompareTag("Player") || !PlayerSide::IsPlaying()) return;
    // Paid before the win is sent, so its listeners come after the payment; without a scoring
    // system the level is still won.
    if (ScoringSystem* scoring = PlayerSide::Scoring()) scoring->AddCoins(coinsToAdd);
    ActionsController::Instance()->gameStateEvents().SendOnLevelWin();
}
