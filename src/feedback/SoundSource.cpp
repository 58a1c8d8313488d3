/*
 * Controls the audio source on the same object and asks the saved sound switch before each start.
 * Awake finds that source, keeps its volume as the base and joins the volume and sound-index
 * events. The index event then fetches the clip for the tag, starts it if playOnAwake is set and
 * applies the master volume.
 */
#include "feedback/SoundSource.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "feedback/AudioManager.h"

namespace {
bool SoundIsOn() {
    return SavedData::Instance()->IsSoundOn();
}
}  // namespace

void SoundSource::Awake() {
    audioSource_ = GetComponent<eq::AudioSource>();
    // The base is read once and ChangeVolume scales it afresh: 0.8 at a master volume of 0.5 gives
    // 0.4 however often the event comes. Scaling the live volume would give 0.4, then 0.2.
    if (audioSource_) soundVolume_ = audioSource_->volume();
    GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    events.onChangeSoundVolume.Add(this, &SoundSource::ChangeVolume);
    events.onChangeSoundIndex.Add(this, &SoundSource::SetupSoundIndex);
}

void SoundSource::OnDestroy() {
    GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    events.onChangeSoundVolume.Remove(this, &SoundSource::ChangeVolume);
    events.onChangeSoundIndex.Remove(this, &SoundSource::SetupSoundIndex);
}

void SoundSource::OnApplicationPause(bool paused) {
    if (paused)
        Pause();
    else
        Resume();
}

void SoundSource::Play() {
    if (audioSource_ && SoundIsOn()) audioSource_->Play();
}

void SoundSource::PlayOneShot() {
    if (audioSource_ && SoundIsOn()) audioSource_->PlayOneShot();
}

void SoundSource::PlaySafe() {
    // A sound already running carries on; it is not started over.
    if (!IsPlaying()) Play();
}

void SoundSource::Stop() {
    if (audioSource_) audioSource_->Stop();
}

void SoundSource::Pause() {
    // The mark is set only for a sound that was playing, so Resume does not start a source that
    // was silent before the pause.
    if (!IsPlaying()) return;
    audioSource_->Pause();
    inPause_ = true;
}

void SoundSource::Resume() {
    if (!inPause_) return;
    // Going through Play checks the sound switch again, so a sound switched off during the pause
    // stays silent; the mark is cleared either way.
    Play();
    inPause_ = false;
}

bool SoundSource::IsPlaying() const {
    return audioSource_ && audioSource_->isPlaying();
}

void SoundSource::ChangeVolume(float _volume) {
    if (audioSource_) audioSource_->SetVolume(soundVolume_ * _volume);
}

void SoundSource::ChangeSoundClip(const eq::AudioClipPtr& _clip) {
    // A null clip leaves the old one in place here, whereas SetupSoundIndex passes null on.
    if (!audioSource_ || !_clip) return;
    audioSource_->SetClip(_clip);
    if (playOnAwake) Play();
}

void SoundSource::SetupSoundIndex() {
    const AudioManager* audio = AudioManager::Instance();
    if (!audio || !audioSource_) return;
    // A tag missing from the catalogue leaves the source without a clip, so it stays silent.
    audioSource_->SetClip(audio->GetSoundClip(audioTag));
    if (playOnAwake) Play();
    ChangeVolume(audio->masterVolume);
}
