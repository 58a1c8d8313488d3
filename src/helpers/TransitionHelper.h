#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallFunction.h"
#include "helpers/Singleton.h"

// Fire-and-forget value transitions, advanced about once per frame on the main thread. Each call
// runs on its own and cannot be cancelled; two transitions writing one value both run, the later
// write of a frame winning.
class TransitionHelper : public Singleton<TransitionHelper> {
public:
    // Reports _from + (_to - _from) × progress to _onUpdate once per step, the first about a frame
    // after the call and the last exactly _to, then calls _onComplete. Either callback may be empty.
    // Progress grows by the frame time / _duration; a duration of 0 (or less) jumps to _to in one step.
    // Steps wait out the frame time in whole milliseconds: frames shorter than half a millisecond
    // take several steps in one frame. A paused game (frame time 0) holds the transition where it is.
    // The callbacks are kept in place, so a transition started in play allocates nothing once the
    // routines it runs as have been made before.
    void Lerp(float _from, float _to, float _duration, eq::SmallFunction<void(float)> _onUpdate,
              eq::SmallFunction<void()> _onComplete);
    // Makes the running scene's host now, at a moment that may allocate (the game's start), rather
    // than at the first transition in play.
    void Prepare() { Host(); }

private:
    // The transitions run as routines of a small component in the running scene, made when first needed
    // (or prepared).
    eq::Component* Host();

    eq::Ref<eq::Component> host_;
};
