/*
 * Plays the sounds of game events and holds the number of the current sound set. Awake links the
 * handlers to the game-state and gameplay hubs. When a cohort loads, its sound index is stored
 * here and announced, and the sources answer by fetching their clip through GetSoundClip. Start
 * announces the master volume, which the sources multiply into their own.
 */
#include "feedback/AudioManager.h"

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "design/CohortDesign.h"
#include "helpers/EventLink.h"

namespace {
void PlayIfSet(const eq::Ref<SoundSource>& source) {
    if (source) source->Play();
}
}  // namespace

eq::AudioClipPtr AudioManager::GetSoundClip(std::string_view _soundTag) const {
    for (const SoundSetting& setting : soundSettings) {
        // An entry that carries the tag but has no clips is passed over, so a later entry with the
        // same tag can still answer.
        if (setting.soundName != _soundTag || setting.sounds.empty()) continue;
        // With three clips, index 2 gives the third, while 3 or -1 gives the first. The sign is
        // tested as well because the cast turns a negative index into a huge unsigned one.
        const auto index = static_cast<std::size_t>(soundIndex);
        return soundIndex >= 0 && index < setting.sounds.size() ? setting.sounds[index] : setting.sounds[0];
    }
    return nullptr;
}

void AudioManager::DebugChangeSounds(int _index) {
    // Stored before the event goes out, since the sources' handler reads it back through
    // GetSoundClip.
    soundIndex = _index;
    ActionsController::Instance()->gameplayEvents().SendOnChangeSoundIndex();
}

void AudioManager::Awake() {
    // A duplicate leaves before subscribing, so subscribed_ stays false and its OnDestroy unlinks
    // nothing.
    if (!ClaimInstance(Duplicate::RemoveComponent)) return;
    Subscribe(true);
    subscribed_ = true;
}

void AudioManager::Start() {
    ActionsController::Instance()->gameplayEvents().SendOnChangeSoundVolume(masterVolume);
}

// The manager lives as long as the game; leaving on destruction only keeps the hubs from calling
// into a scene that is gone (tests, a reloaded scene).
void AudioManager::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

void AudioManager::Subscribe(bool subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onCohortLoaded, this, &AudioManager::OnChangedCohort, subscribe);
    LinkEvent(state.onLevelWin, this, &AudioManager::OnLevelWin, subscribe);
    LinkEvent(state.onLevelDie, this, &AudioManager::OnDie, subscribe);
    LinkEvent(play.onPlayerHitCoin, this, &AudioManager::OnPlayerCollectCoin, subscribe);
    LinkEvent(play.onCloseWinPage, this, &AudioManager::OnCloseWinPage, subscribe);
    LinkEvent(play.onPlayOpenBonusSound, this, &AudioManager::OnPlayOpenBoxSound, subscribe);
}

void AudioManager::OnChangedCohort() {
    if (const CohortDesign* cohort = DesignData::LoadedCohort())
        DebugChangeSounds(cohort->gameplay.soundIndex);
}

void AudioManager::OnLevelWin() {
    PlayIfSet(winSound);
}
void AudioManager::OnDie() {
    PlayIfSet(dieObstacle);
}
void AudioManager::OnPlayerCollectCoin(eq::Transform*, bool, bool) {
    PlayIfSet(collectCoin);
}
void AudioManager::OnCloseWinPage() {
    if (winSound) winSound->Stop();
}
void AudioManager::OnPlayOpenBoxSound() {
    PlayIfSet(openBoxSound);
}
