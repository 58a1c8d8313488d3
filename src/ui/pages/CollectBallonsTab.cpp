/*
 * Counts the coin text up to the saved balance whenever the bonus-coin event fires, then shows the
 * buttons that lead off the page. Enabling the tab hides both buttons, writes the current balance
 * and gives the balloon rows the rect their coins end at; it listens for the event only while
 * enabled. The event handler just records the start time and the two ends of the count, and Update
 * moves the text frame by frame.
 */
#include "ui/pages/CollectBallonsTab.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/common.hpp>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"
#include "ui/rewards/RewardDesign.h"
#include "ui/rewards/UICollectCoinsAnim.h"
#include "ui/rewards/UIRawBackground.h"

namespace {

void ShowButton(const eq::Ref<eq::ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void CollectBallonsTab::OnEnable() {
    ShowButton(continueButton, false);
    ShowButton(openAgainButton, false);
    inAnim = false;
    if (coinsValue) coinsValue->text = std::to_string(SavedData::Instance()->SoftCurrency());
    for (UIRawBackground* row : gameObject()->GetComponentsInChildren<UIRawBackground>(true))
        row->SendEndRect(coinsEndRect);
    Subscribe(true);
}

void CollectBallonsTab::OnDisable() {
    Subscribe(false);
    inAnim = false;
}

void CollectBallonsTab::Subscribe(bool _subscribe) {
    eq::Event<>& event = ActionsController::Instance()->gameplayEvents().onPlayCollectBonusAnim;
    if (_subscribe)
        event.Add(this, &CollectBallonsTab::StartCoinAnim);
    else
        event.Remove(this, &CollectBallonsTab::StartCoinAnim);
}

// The start is read back from the text, which must therefore stay a plain number: a text of "120"
// and a balance of 150 count 120 to 150. An event in mid-count goes on from the number on screen.
// The balance has to hold the new coins before the event is sent, as it is read once here.
void CollectBallonsTab::StartCoinAnim() {
    inAnim = true;
    animStartTime = eq::Time::time();
    startValue = coinsValue ? std::atoi(coinsValue->text.c_str()) : 0;
    endValue = SavedData::Instance()->SoftCurrency();
}

void CollectBallonsTab::Update() {
    if (!inAnim) return;
    const ArtDesign& art = LoadedArtDesign();
    const float time = art.collectHeaderCoinsAnimTime();
    // A time of zero gives t = 1, so the count ends in this frame and nothing is divided by zero.
    const float t = time > 0 ? (eq::Time::time() - animStartTime) / time : 1.0f;
    // A curve that overshoots is cut to 0..1, so the text never leaves the range between the two
    // ends.
    const float blend = std::clamp(art.collectHeaderCoinsAnimCurve().Evaluate(t), 0.0f, 1.0f);
    const float shown = glm::mix(static_cast<float>(startValue), static_cast<float>(endValue), blend);
    // Rounding up makes the first coin show at once: 120.3 reads 121.
    if (coinsValue) coinsValue->text = std::to_string(static_cast<int>(std::ceil(shown)));
    if (t < 1) return;
    // Cleared before the button check, which so runs once per count; a later event brings a new
    // count and a new check.
    inAnim = false;
    // The way on waits for the last coins still flying, so leaving never cuts a reward short.
    const UIManager* ui = UIManager::Instance();
    if (ui && !ui->CanCollectBallons() && UICollectCoinsAnim::InFlight() == 0) PlayShowButtonsAnim();
}

void CollectBallonsTab::PlayShowButtonsAnim() {
    ShowButton(continueButton, true);
    ShowButton(openAgainButton, true);
    if (continueButton)
        if (auto* anim = continueButton->GetComponent<eq::Animation>()) anim->Play();
}
