#pragma once
#include <vector>

#include "engine/audio/AudioClipJson.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eq {

// Plays clips from a game object through the audio device. One main voice (Play) and any number of
// one-shots over it (PlayOneShot); Stop, Pause and UnPause act on all of them. Disabling or
// destroying the source stops it.
class AudioSource : public Component {
public:
    template <class V>
    void Visit(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
    }

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main voice, which played the old one; one-shots ring on.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1]; applies at once to everything the source is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its beginning, replacing the main voice, and lifts a pause. Without a
    // clip it does nothing.
    void Play();
    // Plays the clip once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(float volumeScale = 1.0f) { PlayOneShot(clip_, volumeScale); }
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // True while the main voice or a one-shot is sounding; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    // The device, or nullptr with a warning logged once per run.
    static AudioDevice* Device();
    template <class Action>
    void ForEachVoice(AudioDevice& device, Action action);

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;

    VoiceId main_ = 0;
    std::vector<VoiceId> oneShots_;
    bool paused_ = false;
};

}  // namespace eq
