/*
 * Drives the screen shown during a run: the page handles pausing through the time scale, and its
 * tab shows the score, coins and level progress. Enabling the tab loads the pop-up templates,
 * fills the pools from them, writes the counters and then subscribes to the score and coin events.
 * Each event refreshes its counter, restarts the matching animation and may take a ready-made
 * pop-up from a pool. Progress is the exception, as it is updated every frame instead of by event.
 */
#include "ui/pages/InGamePage.h"

#include <string>

#include "camera/CameraManager.h"
#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/ArtSettings.h"
#include "design/GameSettings.h"
#include "design/ReferencesSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "helpers/EventLink.h"
#include "player/CharacterBase.h"
#include "player/PlayerController.h"
#include "ui/anim/ScoreTexts.h"
#include "ui/anim/SoftCurrencyAnim.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/UICountingText.h"

void InGamePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().InGamePageTabIndex(), 0);
    SetActiveIfSet(ingameDebugPanel, DesignData::Settings().showDebug);
    MenuPage::OpenPage();
}

void InGamePage::OnPauseGame() {
    SetActiveIfSet(pauseContainer, true);
    eq::Time::SetTimeScale(0);
}

// Goes back to the configured game speed, which need not be 1.
void InGamePage::OnResumeGame() {
    SetActiveIfSet(pauseContainer, false);
    eq::Time::SetTimeScale(DesignData::Settings().gameSpeed);
}

void InGamePage::OnApplicationPause(bool paused) {
    // Without the check for being on screen, going to the background on another page would stop
    // time there too.
    if (paused && gameObject()->activeInHierarchy()) OnPauseGame();
}

namespace {
// An empty path gives null without a load being tried.
const eq::Template* LoadTemplate(const std::string& _path) {
    return _path.empty() ? nullptr : eq::Resources::Load<eq::Template>(_path);
}

// Flying coins made ahead: more than fly at once along a line of coins taken at full speed.
constexpr int kCoinsFlyingAhead = 12;
// Score texts last about a second; gates come a few seconds apart.
constexpr int kScoresShownAhead = 3;

// What a score gives once the level's multiplier is applied, as the run's scoring counts it.
int ScaledScore(int _scoreToGive) {
    const PlayerController* player = PlayerController::Instance();
    return player ? player->scoring.GetCorrectScoring(_scoreToGive) : _scoreToGive;
}
}  // namespace

// The order matters: the pools need the templates, and subscribing last means no event reaches the
// tab before its pools and texts are ready.
void InGamePageTab::OnEnable() {
    const ReferencesSettings& references = DesignData::ReferencesSettings();
    scorePopup_ = LoadTemplate(references.scoringTextAnim2d);
    coinPopup_ = LoadTemplate(references.softCurrencyUIAnim);
    coinPopups_.Fill(coinPopup_, transform(), kCoinsFlyingAhead);
    scorePopups_.Fill(scorePopup_, transform(), kScoresShownAhead);
    ShowScore();
    ShowCoins();
    if (uiLevelProgression) uiLevelProgression->SetupUILevelProgression(false);
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (cohort && cohort->artDesign && cohort->artDesign->enablePerfectTextAnim()) {
        // Added once and kept in the field, so enabling the tab again finds it and adds no second
        // counter.
        if (!uiPerfectAnim) uiPerfectAnim = gameObject()->AddComponent<UIPerfectAnimCounter>();
        // The texts go under the header if there is one, otherwise under the tab itself.
        uiPerfectAnim->SetContainer(header ? header->transform() : transform());
    }
    Subscribe(true);
}

void InGamePageTab::OnDisable() {
    Subscribe(false);
}

void InGamePageTab::Update() {
    if (uiLevelProgression) uiLevelProgression->UpdateLevelProgression();
}

void InGamePageTab::Subscribe(bool _subscribe) {
    ActionsController* hubs = ActionsController::Instance();
    // Without the hub there is nothing to add to or remove from.
    if (!hubs) return;
    GamePlayEvents& play = hubs->gameplayEvents();
    LinkEvent(play.onPlayerScore, this, &InGamePageTab::OnPlayerScore, _subscribe);
    LinkEvent(play.onPlayerHitCoin, this, &InGamePageTab::OnPlayerHitCoins, _subscribe);
}

void InGamePageTab::ShowScore() {
    const PlayerController* player = PlayerController::Instance();
    UICountingText::Show(currentScore.get(), player ? player->scoring.currentScore : 0);
}

// The run's coins are kept apart from the saved balance until they are banked, so the counter adds
// the two: 200 saved and 15 from this run show 215.
void InGamePageTab::ShowCoins() {
    const PlayerController* player = PlayerController::Instance();
    UICountingText::Show(softCurrency.get(),
                         SavedData::Instance()->SoftCurrency() + (player ? player->scoring.currentCoins : 0));
}

// The counter and its animation come first because they don't depend on the pop-up; with no pop-up
// to take, or one without a UIScoreAnim, the method ends after them.
void InGamePageTab::OnPlayerScore(int _scoreToGive) {
    ShowScore();
    if (scoreAnim) {
        // Rewinding first lets a score that comes in mid-animation start it over.
        scoreAnim->Rewind();
        scoreAnim->Play();
    }
    eq::GameObject* made = scorePopups_.Take();
    auto* popup = made ? made->GetComponent<UIScoreAnim>() : nullptr;
    if (!popup) return;
    const PlayerController* player = PlayerController::Instance();
    // The character's viewport position becomes the pop-up's anchors, so the text appears over the
    // character. If the rect, player, camera or character is missing, the anchors stay as they are
    // and the text is still shown.
    if (auto* rect = made->GetComponent<eq::ui::RectTransform>();
        rect && player && player->cameraManager && player->character)
        eq::ui::SetAnchors(
            *rect, player->cameraManager->WorldToViewportPoint(player->character->transform()->position()));
    popup->Init("+" + std::to_string(ScaledScore(_scoreToGive)));
}

// The counter and the icon animation answer each coin; _playUIAnim decides only whether a coin
// also flies from the pickup to the icon.
void InGamePageTab::OnPlayerHitCoins(eq::Transform* _coinTransform, bool _playUIAnim, bool /*_isAttached*/) {
    ShowCoins();
    if (coinAnim) {
        coinAnim->Rewind();
        coinAnim->Play();
    }
    if (!_playUIAnim) return;
    eq::GameObject* made = coinPopups_.Take();
    if (auto* coin = made ? made->GetComponent<SoftCurrencyAnim>() : nullptr)
        coin->PlayAnim(coinImageRect.get(), _coinTransform);
}
