#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMap.h"

namespace eq {

// Plays nothing, but runs every voice for its clip's length in game time, so headless runs and tests
// see the same starts, pauses and endings as a real device would give.
class SilentBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    bool silent() const override { return true; }

    bool Begin(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void End(VoiceId voice) override { voices_.erase(voice); }
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId /*voice*/, float /*volume*/) override {}
    bool Finished(VoiceId voice) const override { return !voices_.contains(voice); }
    void Advance(float seconds) override;

private:
    struct Voice {
        float length = 0;
        float elapsed = 0;
        bool loop = false;
        bool paused = false;
    };
    VoiceMap<VoiceId, Voice> voices_;
};

}  // namespace eq
