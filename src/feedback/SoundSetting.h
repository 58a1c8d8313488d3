#pragma once
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClipJson.h"

// One sound of the catalogue: its tag and its clip in every sound set (entry i belongs to set i).
struct SoundSetting {
    std::string soundName;
    std::vector<eq::AudioClipPtr> sounds;

    template <class V>
    void Visit(V& v) {
        FIELD(soundName);
        FIELD(sounds);
    }
};
