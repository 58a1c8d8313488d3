/*
 * Keeps a clock for each voice in place of sound: Begin adds an entry, Advance moves it on and
 * drops it when its clip would have ended, and Finished reports its absence.
 */
#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace eq {

bool SilentBackend::Begin(VoiceId voice, const AudioClipPtr& clip, float /*volume*/, bool loop) {
    voices_[voice] = Voice{.length = clip->length(), .loop = loop};
    return true;
}

void SilentBackend::SetPaused(VoiceId voice, bool paused) {
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.paused = paused;
}

void SilentBackend::Advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.paused) voice.elapsed += seconds;
        // A 2 s loop at 1.9 s advanced by 0.3 s wraps to 0.2 s. A loop of zero length skips fmod,
        // which would give NaN, and stays until End.
        if (voice.loop && voice.length > 0) {
            voice.elapsed = std::fmod(voice.elapsed, voice.length);
        } else if (!voice.loop && !voice.paused && voice.elapsed >= voice.length) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace eq
