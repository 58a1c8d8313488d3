/*
 * Plays sounds for one game object through the current AudioDevice, holding only voice ids. The
 * source has one main voice for its own clip, started by Play, and a list of overlapping
 * one-shots; volume, pause and stop act on both through ForEachVoice. Ids may outlive their
 * voices, which is harmless because the device ignores those it has dropped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eq {

AudioDevice* AudioSource::Device() {
    AudioDevice* device = AudioDevice::Instance();
    // Shared by all sources, so the warning appears once in the process and not once per source.
    static bool warned = false;
    if (!device && !warned) {
        Log::Warning("AudioSource: no audio device is open; sources stay silent");
        warned = true;
    }
    return device;
}

template <class Action>
void AudioSource::ForEachVoice(AudioDevice& device, Action action) {
    // Ended one-shots are dropped here, so the list stays as short as what is actually sounding.
    std::erase_if(oneShots_, [&device](VoiceId voice) { return device.State(voice) == VoiceState::Gone; });
    if (main_ != 0) action(main_);
    for (VoiceId voice : oneShots_) action(voice);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing; a different one stops the main voice but not
    // the one-shots.
    if (clip == clip_) return;
    if (AudioDevice* device = AudioDevice::Instance(); device && main_ != 0) device->Stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = AudioDevice::Instance())
        ForEachVoice(*device, [this, device](VoiceId voice) { device->SetVolume(voice, volume_); });
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioDevice* device = Device();
    if (!device) return;
    if (main_ != 0) device->Stop(main_);
    // Playing also lifts a pause, which resumes paused one-shots as well. main_ still holds the
    // stopped id here, and the device ignores it.
    if (paused_) UnPause();
    // Becomes 0 when the clip cannot sound, which the other methods take as no main voice.
    main_ = device->Start(clip_, volume_, loop_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on " + gameObject()->name() + ": PlayOneShot without a clip");
        return;
    }
    AudioDevice* device = Device();
    if (!device) return;
    // A negative scale counts as 0, and the device clamps the product: volume 0.5 with scale 4
    // gives 2, played at 1.
    if (VoiceId voice = device->Start(clip, volume_ * std::max(volumeScale, 0.0f), false, true)) {
        if (paused_) device->SetPaused(voice, true);  // a paused source stays quiet until UnPause
        oneShots_.push_back(voice);
    }
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::Instance())
        ForEachVoice(*device, [device](VoiceId voice) { device->Stop(voice); });
    // Reset even without a device, so a stopped source never keeps old ids or a pause.
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    AudioDevice* device = AudioDevice::Instance();
    // Nothing sounding means nothing to pause, so a silent source is not marked paused and a
    // second Pause has no effect.
    if (!device || !isPlaying()) return;
    ForEachVoice(*device, [device](VoiceId voice) { device->SetPaused(voice, true); });
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioDevice* device = AudioDevice::Instance();
    if (!device || !paused_) return;
    paused_ = false;
    ForEachVoice(*device, [device](VoiceId voice) { device->SetPaused(voice, false); });
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::Instance();
    // A paused source does not count as playing, though its voices still exist on the device.
    if (!device || paused_) return false;
    auto sounding = [device](VoiceId voice) { return device->State(voice) == VoiceState::Playing; };
    return (main_ != 0 && sounding(main_)) || std::any_of(oneShots_.begin(), oneShots_.end(), sounding);
}

void AudioSource::OnEnable() {
    // Runs on enabling, so with playOnAwake_ set, enabling the source again starts its clip from a
    // new voice.
    if (playOnAwake_) Play();
}

}  // namespace eq
