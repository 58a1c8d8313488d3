#pragma once
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eq {

// One sound started by a source; ids are never reused, so a stale id simply reads as finished.
using VoiceId = std::uint64_t;

// What actually makes (or pretends to make) the sound. The device keeps the books on every voice;
// a backend only starts, steers and reports the end of what it was given.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual bool silent() const = 0;

    // False when the voice cannot sound (an undecodable clip, no free channel).
    virtual bool Begin(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) = 0;
    // Stops the voice if it still sounds and forgets it; the device calls it for every voice it drops.
    virtual void End(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True once the voice has played out, was ended, or was never begun here.
    virtual bool Finished(VoiceId voice) const = 0;
    // Game time passing; a backend with a real device follows its own clock instead.
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace eq
