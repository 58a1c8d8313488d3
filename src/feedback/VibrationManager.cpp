/*
 * Turns level and gameplay events into haptics. The handlers that play one look up its kind in the
 * loaded cohort's vibration design and hand it to Vibrate, which asks the saved switch first. No
 * event arrives until RegisterEvents has run, and UnregisterEvents takes the same handlers off
 * again.
 */
#include "feedback/VibrationManager.h"

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "helpers/EventLink.h"

namespace {
// The design of the cohort loaded right now, so a cohort switch changes the haptics at once. Before
// any cohort is loaded the construction defaults stand in, made only then.
const VibrationDesign& LoadedDesign() {
    // The cohort is looked up on each call, and one without a vibration design falls back to the
    // defaults as well.
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (cohort && cohort->vibrationDesign) return *cohort->vibrationDesign;
    // The function returns a reference, so the fallback must outlive the call; a plain local would
    // leave it dangling.
    static const VibrationDesign defaults;
    return defaults;
}
}  // namespace

void VibrationManager::Vibrate(eq::HapticType _hapticType) {
    if (SavedData::Instance()->IsVibrationOn()) eq::Haptics::Play(_hapticType, false);
}

// There is no wait in here: GameManager spends the random delay before it calls. The haptic is the
// one for a collected coin.
void VibrationManager::VibrateAfterDelay() {
    Vibrate(LoadedDesign().collectCoin);
}

void VibrationManager::RegisterEvents() {
    Subscribe(true);
}
void VibrationManager::UnregisterEvents() {
    Subscribe(false);
}

// One list serves both linking and unlinking, so a handler added here is also taken off.
void VibrationManager::Subscribe(bool subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelDie, this, &VibrationManager::OnLevelDie, subscribe);
    LinkEvent(state.onLevelWin, this, &VibrationManager::OnLevelWin, subscribe);
    LinkEvent(play.onPlayerHitCoin, this, &VibrationManager::OnPlayerHitCoin, subscribe);
    LinkEvent(play.onFeverActivate, this, &VibrationManager::OnFeverActivate, subscribe);
    LinkEvent(play.onPlayerScore, this, &VibrationManager::OnPlayerScore, subscribe);
}

void VibrationManager::OnLevelDie() {
    Vibrate(LoadedDesign().playerDie);
}
void VibrationManager::OnLevelWin() {
    Vibrate(LoadedDesign().levelWin);
}
void VibrationManager::OnPlayerHitCoin(eq::Transform*, bool, bool) {
    Vibrate(LoadedDesign().collectCoin);
}
void VibrationManager::OnFeverActivate(bool _activate) {
    // The one event carries both ends of fever: true plays the start haptic, false the end haptic.
    Vibrate(_activate ? LoadedDesign().startFever : LoadedDesign().endFever);
}
// Scores play no haptic.
void VibrationManager::OnPlayerScore(int) {}
