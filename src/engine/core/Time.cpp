/*
 * Advances the clock once per frame, keeping the scaled delta twice so that deltaTime_ can be
 * swapped for physics steps and put back.
 */
#include "engine/core/Time.h"

namespace eq {

void Time::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    frameDeltaTime_ = unscaledDelta * timeScale_;
    deltaTime_ = frameDeltaTime_;
    unscaledTime_ += unscaledDelta;
    time_ += frameDeltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = frameDeltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace eq
