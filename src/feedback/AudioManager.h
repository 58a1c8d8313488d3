#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "feedback/SoundSetting.h"
#include "feedback/SoundSource.h"
#include "helpers/SingletonBehaviour.h"

// The game's sounds: the clip catalogue in interchangeable sets, and the five sources that follow
// the game's events. Sources ask it for their clip whenever the sound set changes.
class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    float masterVolume = 1;
    std::vector<SoundSetting> soundSettings;
    eq::Ref<SoundSource> backMusicSource;
    eq::Ref<SoundSource> winSound;
    eq::Ref<SoundSource> dieObstacle;
    eq::Ref<SoundSource> collectCoin;
    eq::Ref<SoundSource> openBoxSound;
    int soundIndex = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(masterVolume);
        FIELD(soundSettings);
        FIELD(backMusicSource);
        FIELD(winSound);
        FIELD(dieObstacle);
        FIELD(collectCoin);
        FIELD(openBoxSound);
        FIELD(soundIndex);
    }

    // The clip of the tag in the current set (the set's first clip when the tag has fewer); none
    // when no entry with clips carries the tag.
    eq::AudioClipPtr GetSoundClip(std::string_view _soundTag) const;
    // Switches the sound set and lets every source take its new clip.
    void DebugChangeSounds(int _index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChangedCohort();
    void OnLevelWin();
    void OnDie();
    void OnPlayerCollectCoin(eq::Transform* _coin, bool _playUiAnim, bool _isAttached);
    void OnCloseWinPage();
    void OnPlayOpenBoxSound();
    void Subscribe(bool subscribe);

    bool subscribed_ = false;
};
