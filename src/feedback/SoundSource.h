#pragma once
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One sound of the game, known by its tag in the audio manager's catalogue. It wraps the audio source
// on its object and gates every start on the saved sound switch.
class SoundSource : public eq::Component {
public:
    bool isMusic = false;  // marks music for the designer; nothing reads it
    // Start as soon as a clip arrives (the music).
    bool playOnAwake = false;
    std::string audioTag;

    template <class V>
    void Visit(V& v) {
        FIELD(isMusic);
        FIELD(playOnAwake);
        FIELD(audioTag);
    }

    void Play();
    void PlayOneShot();
    void PlaySafe();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const;
    bool inPause() const { return inPause_; }
    void ChangeVolume(float _volume);
    void ChangeSoundClip(const eq::AudioClipPtr& _clip);
    // Takes this source's clip from the current sound set of the audio manager.
    void SetupSoundIndex();

    eq::AudioSource* audioSource() const { return audioSource_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    eq::Ref<eq::AudioSource> audioSource_;
    bool inPause_ = false;
    float soundVolume_ = 1;
};
