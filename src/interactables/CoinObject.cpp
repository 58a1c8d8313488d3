/*
 * Collects the coin when an object tagged "Player" enters its trigger during play, starting the
 * effects and then raising the coin event.
 */
#include "interactables/CoinObject.h"

#include "core/ActionsController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "interactables/PlayerSide.h"

void CoinObject::Awake() {
    coinAnimator = GetComponent<eq::Animation>();
}

void CoinObject::OnReuse() {
    didCollect = false;
}

void CoinObject::OnTriggerEnter(eq::Collider& _other) {
    if (_other.gameObject()->CompareTag("Player") && PlayerSide::IsPlaying()) Collect();
}

void CoinObject::Collect() {
    if (didCollect) return;
    // Set ahead of the effects and the event, so a call arriving during them cannot pay twice.
    didCollect = true;
    if (hitParticles) hitParticles->Play();
    if (coinAnimator && coinAnimator->GetClip(collectAnimation)) coinAnimator->Play(collectAnimation);
    ActionsController::Instance()->gameplayEvents().SendOnPlayerHitCoin(visual.get(), true, false);
}

void CoinObject::DestroyMe() {
    gameObject()->SetActive(false);
}
