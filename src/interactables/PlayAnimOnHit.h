#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {
class Collider;
}

// A decoration that plays a clip when the character runs into it and is gone when the clip ends.
class PlayAnimOnHit : public eq::Component {
public:
    std::string animationName;
    eq::Ref<eq::Animation> anim;

    template <class V>
    void Visit(V& v) {
        FIELD(animationName);
        FIELD(anim);
    }

    // Any play state: it is scenery. Every entry replays the clip and books another removal.
    void OnTriggerEnter(eq::Collider& _other) override;
    void DestroyMe();
};
