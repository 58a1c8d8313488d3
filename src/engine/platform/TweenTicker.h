#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/GameLoop.h"

namespace eq {

// Steps the game's tweens in the frame's timer step, after delayed calls and routines.
class TweenTicker : public FrameSystem {
public:
    void AdvanceTimers(float scaledDelta, float unscaledDelta) override {
        TweenRunner::Instance()->Advance(scaledDelta, unscaledDelta);
    }
};

}  // namespace eq
