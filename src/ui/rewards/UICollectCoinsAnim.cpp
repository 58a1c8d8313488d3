/*
 * Runs one flight: every child coin is started, the amount is credited once, and the object goes
 * when its coins have gone. given_ guards the payment, while flying_ tells whether this flight is
 * still counted in the shared inFlight_.
 */
#include "ui/rewards/UICollectCoinsAnim.h"

#include <vector>

#include "core/ActionsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "interactables/ScoringSystem.h"
#include "ui/rewards/UICollectMoveTo.h"

void UICollectCoinsAnim::PlayCollectAnim(eq::Ref<eq::ui::RectTransform> _endRect, int _coinsToGive) {
    const std::vector<UICollectMoveTo*> coins = gameObject()->GetComponentsInChildren<UICollectMoveTo>(true);
    coinsToGive = _coinsToGive;
    // A second call during the same flight must not count it twice, as only one decrement follows.
    if (!flying_) ++inFlight_;
    flying_ = true;
    if (coins.empty()) {
        // A flight without coins to show still pays, at once.
        eq::Log::Error("UICollectCoinsAnim: the template holds no UICollectMoveTo");
        GiveCoins();
        return;
    }
    for (UICollectMoveTo* coin : coins) coin->PlayAnim(_endRect);
    Invoke([this] { GiveCoins(); }, coins.front()->AnimTime());
}

void UICollectCoinsAnim::GiveCoins() {
    if (given_) return;
    given_ = true;
    ScoringSystem::AddToSoftCurrency(coinsToGive);
}

void UICollectCoinsAnim::Update() {
    // Waiting for the payment as well keeps the counter's event in Land behind the credit.
    if (!flying_ || !given_) return;
    for (const UICollectMoveTo* coin : gameObject()->GetComponentsInChildren<UICollectMoveTo>(true))
        if (!coin->IsDestroyed()) return;
    Land();
}

void UICollectCoinsAnim::Land() {
    // Cleared before Destroy, so OnDestroy returns early and does not lower inFlight_ again.
    flying_ = false;
    --inFlight_;
    scene()->Destroy(gameObject());
    ActionsController::Instance()->gameplayEvents().SendOnPlayCollectBonusAnim();
}

void UICollectCoinsAnim::OnDestroy() {
    // Taken down mid-flight (the page's tree went): the coins are paid all the same.
    if (!flying_) return;
    GiveCoins();
    flying_ = false;
    --inFlight_;
}
