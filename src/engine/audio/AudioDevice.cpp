/*
 * Keeps a record of each started voice and passes the sounding itself to a backend, either the
 * mixer or the silent one. Start issues the ids that the other calls take, and calls naming an id
 * no longer on record do nothing. Finished voices are swept out by Advance and before each Start,
 * and a lost output device is handled by swapping the backend under the same ids.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace eq {
namespace {

AudioDevice* instance = nullptr;
// Shared by every device, so an id held across a device's replacement can never name a new voice.
VoiceId nextVoice = 1;

}  // namespace

// OpenBackend reads mode_, so mode_ has to be declared, and thereby initialised, before backend_.
AudioDevice::AudioDevice(Mode mode) : mode_(mode), backend_(OpenBackend()) {
    if (!instance)
        instance = this;
    else
        Log::Warning("Audio: a second audio device was opened; sources keep using the first");
}

AudioDevice::~AudioDevice() {
    for (const auto& [id, voice] : voices_) backend_->End(id);
    if (instance == this) instance = nullptr;
}

AudioDevice* AudioDevice::Instance() {
    return instance;
}

std::unique_ptr<AudioBackend> AudioDevice::OpenBackend() const {
    if (mode_ != Mode::Silent)
        if (std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(mode_ == Mode::ForceMixer)) return mixer;
    return std::make_unique<SilentBackend>();
}

VoiceId AudioDevice::Start(const AudioClipPtr& clip, float volume, bool loop, bool oneShot) {
    if (!clip) return 0;
    // Ending finished voices first lets the backend release them before it is asked to begin
    // another.
    ForgetFinished();
    const VoiceId id = nextVoice++;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // A voice that cannot begin is neither recorded nor counted; its id is simply skipped.
    if (!backend_->Begin(id, clip, volume, loop)) return 0;
    voices_[id] = Voice{clip, volume, loop, oneShot, false};
    if (oneShot) ++oneShotsStarted_;
    return id;
}

void AudioDevice::Stop(VoiceId voice) {
    // Erasing first tells whether the voice was on record, so the backend is asked to end it only
    // once.
    if (voices_.erase(voice) > 0) backend_->End(voice);
}

void AudioDevice::SetPaused(VoiceId voice, bool paused) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.paused = paused;
    backend_->SetPaused(voice, paused);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetVolume(voice, found->second.volume);
}

VoiceState AudioDevice::State(VoiceId voice) const {
    const auto found = voices_.find(voice);
    // A voice can finish between two sweeps, so being on record is not enough to count as playing.
    if (found == voices_.end() || backend_->Finished(voice)) return VoiceState::Gone;
    return found->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

std::vector<VoiceInfo> AudioDevice::Voices() const {
    std::vector<VoiceInfo> playing;
    for (const auto& [id, voice] : voices_)
        if (!backend_->Finished(id))
            playing.push_back(
                {id, voice.clip->path(), voice.volume, voice.loop, voice.oneShot, voice.paused});
    return playing;
}

void AudioDevice::Advance(float seconds) {
    backend_->Advance(seconds);
    ForgetFinished();
}

void AudioDevice::ForgetFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (backend_->Finished(it->first)) {
            // The backend must be told even about voices that ended by themselves, so that it
            // forgets them too.
            backend_->End(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioDevice::ReopenAfterDeviceRemoved() {
    if (mode_ == Mode::Silent) return;
    Log::Info("Audio: an output device was removed; reopening the default device");
    // The old backend must close before the mixer can open again.
    for (const auto& [id, voice] : voices_) backend_->End(id);
    // Assigning the new backend directly would open it while the old one still existed, hence the
    // separate reset.
    backend_.reset();
    backend_ = OpenBackend();
    // Restarted loops keep their ids, so sources holding them stay in control, and paused ones are
    // paused again. Voices that do not loop, or cannot begin again, are dropped and read as Gone.
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.loop && backend_->Begin(it->first, voice.clip, voice.volume, true)) {
            if (voice.paused) backend_->SetPaused(it->first, true);
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

}  // namespace eq
