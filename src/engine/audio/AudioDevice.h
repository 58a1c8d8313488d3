#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMap.h"
#include "engine/core/GameLoop.h"

namespace eq {

// What one voice is doing, as tests and the developer panel see it.
struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;  // the clip's resource path
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

enum class VoiceState { Gone, Playing, Paused };

// The process's sound output. It plays through SDL2_mixer when an audio device opens and otherwise
// through a silent backend that keeps the same books, so what plays can be checked headless.
// Add it to the game loop: the silent backend's voices run in unscaled game time, as real sound
// does not slow down with the time scale.
class AudioDevice : public FrameSystem {
public:
    enum class Mode {
        Auto,        // the mixer on a real device; silent without one or on SDL's dummy or disk driver
        Silent,      // never touches SDL's audio (headless runs, most tests)
        ForceMixer,  // the mixer on whatever driver SDL picks, even dummy; silent only if it cannot open
    };

    explicit AudioDevice(Mode mode = Mode::Auto);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The first device constructed, until it is destroyed; nullptr when there is none.
    static AudioDevice* Instance();

    bool silent() const { return backend_->silent(); }
    std::string_view backendName() const { return backend_->name(); }

    // Starts a clip; 0 when there is no clip or it cannot sound.
    VoiceId Start(const AudioClipPtr& clip, float volume, bool loop, bool oneShot);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    VoiceState State(VoiceId voice) const;

    // Every voice still sounding or paused, in the order they started.
    std::vector<VoiceInfo> Voices() const;
    // How many one-shots have been started since the device opened.
    int oneShotsStarted() const { return oneShotsStarted_; }

    // Lets game time pass for the silent backend and forgets voices that have ended.
    void Advance(float seconds);
    void AdvanceTimers(float /*scaledDelta*/, float unscaledDelta) override { Advance(unscaledDelta); }

    // SDL reported an output device gone: reopen the default one. Looping voices (the music) start
    // again on it; one-shots are dropped. Without any device left, sound carries on silently.
    void ReopenAfterDeviceRemoved();

private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };
    std::unique_ptr<AudioBackend> OpenBackend() const;
    void ForgetFinished();

    Mode mode_;
    std::unique_ptr<AudioBackend> backend_;
    VoiceMap<VoiceId, Voice> voices_;
    int oneShotsStarted_ = 0;
};

}  // namespace eq
