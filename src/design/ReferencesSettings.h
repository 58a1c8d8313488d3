#pragma once
#include <string>

#include "engine/assets/Reflect.h"

// Templates of the score and reward effects ("Settings/ReferencesSettings"), by resource path.
struct ReferencesSettings {
    std::string scoringTextAnim;
    std::string scoringTextAnim2d;
    std::string dieParticles;
    std::string softCurrencyUIAnim;
    std::string uIPerfectAnimPrefab;

    template <class V>
    void Visit(V& v) {
        FIELD(scoringTextAnim);
        FIELD(scoringTextAnim2d);
        FIELD(dieParticles);
        FIELD(softCurrencyUIAnim);
        FIELD(uIPerfectAnimPrefab);
    }
};
