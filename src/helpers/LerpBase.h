#pragma once
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

// A per-frame interpolation driven by an easing curve: progress grows by frame time / duration and
// the curve maps it to the value handed to UpdateAnimation and onUpdateLerp. After the step that
// crosses 1 (where the curve is read beyond its end), one more frame reports the curve at exactly 1,
// then the interpolation finishes.
class LerpBase : public eq::Component {
public:
    float duration = 0;
    eq::AnimationCurve curve;
    float animationTimer = 0;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdateLerp;

    bool inAnimation() const { return inAnimation_; }

    void Init(float _duration, const eq::AnimationCurve& _curve);

    virtual void StartLerp(float _duration, const eq::AnimationCurve& _curve,
                           std::function<void()> _onComplete);
    // Starting again while running restarts from 0 with the new callbacks.
    virtual void StartLerp(std::function<void()> _onComplete, std::function<void(float)> _onUpdateLerp);
    void Update() override;
    virtual void UpdateAnimation(float /*_value*/) {}
    virtual void OnAnimationFinished() {}

    void UpdateLerp();

private:
    void Report(float value);

    bool inAnimation_ = false;
};
