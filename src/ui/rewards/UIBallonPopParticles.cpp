/*
 * Turns the end of a particle burst into a coin flight, or pays at once when no flight can be
 * shown. PlayAnim keeps the amount and starts the burst; the particles' onStopped then leads to
 * OnParticlesStopped, which hands amount and target to a new UICollectCoinsAnim. The target is
 * read only at that point, so it has to be set before the burst ends.
 */
#include "ui/rewards/UIBallonPopParticles.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "interactables/ScoringSystem.h"
#include "ui/rewards/UICollectCoinsAnim.h"

void UIBallonPopParticles::Awake() {
    if (ps) ps->onStopped = [this] { OnParticlesStopped(); };
}

void UIBallonPopParticles::OnDestroy() {
    // The callback holds a bare this, so it must not outlive the component.
    if (ps) ps->onStopped = nullptr;
}

void UIBallonPopParticles::SetEndCollectCoinTransform(eq::Ref<eq::ui::RectTransform> _endRectTransform) {
    endRectTransform = _endRectTransform;
}

void UIBallonPopParticles::PlayAnim(int _coinsToGive) {
    coinsToGive = _coinsToGive;
    played_ = true;
    if (ps)
        ps->Play();
    else
        OnParticlesStopped();
}

void UIBallonPopParticles::StopAnim() {
    if (ps) ps->Stop();
}

void UIBallonPopParticles::OnParticlesStopped() {
    // One PlayAnim pays once: a stop reported without a play before it is ignored.
    if (!played_) return;
    played_ = false;
    if (!gameObject()->activeInHierarchy()) {
        // The page closed mid-burst: nothing is left to watch the coins fly, but they are the player's.
        ScoringSystem::AddToSoftCurrency(coinsToGive);
        return;
    }
    eq::Transform* container = animContainer ? animContainer->transform() : transform();
    eq::GameObject* flight = eq::Instantiate(cCoinsAnimPrefab, container);
    auto* coins = flight ? flight->GetComponent<UICollectCoinsAnim>() : nullptr;
    if (!coins) {
        eq::Log::Error(
            "UIBallonPopParticles: no collect-coins template; the balloon's coins are paid at once");
        ScoringSystem::AddToSoftCurrency(coinsToGive);
        return;
    }
    // Set off from the pop, wherever the flight's container is.
    flight->transform()->SetPosition(transform()->position());
    coins->PlayCollectAnim(endRectTransform, coinsToGive);
}
