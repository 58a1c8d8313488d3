#include "helpers/LerpBase.h"

#include <utility>

#include "engine/core/Time.h"

void LerpBase::Init(float _duration, const eq::AnimationCurve& _curve) {
    duration = _duration;
    curve = _curve;
}

void LerpBase::StartLerp(float _duration, const eq::AnimationCurve& _curve,
                         std::function<void()> _onComplete) {
    Init(_duration, _curve);
    StartLerp(std::move(_onComplete), nullptr);
}

void LerpBase::StartLerp(std::function<void()> _onComplete, std::function<void(float)> _onUpdateLerp) {
    animationTimer = 0;
    inAnimation_ = true;
    onComplete = std::move(_onComplete);
    onUpdateLerp = std::move(_onUpdateLerp);
}

void LerpBase::Update() {
    UpdateLerp();
}

void LerpBase::UpdateLerp() {
    if (!inAnimation_) return;
    if (animationTimer < 1) {
        // A duration of 0 (or less) crosses the end in the first step.
        animationTimer += duration > 0 ? eq::Time::deltaTime() / duration : 1.0f;
        Report(curve.Evaluate(animationTimer));
        return;
    }
    Report(curve.Evaluate(1));
    inAnimation_ = false;
    OnAnimationFinished();
    // A copy, as the callback may start the next interpolation and so replace itself.
    if (const std::function<void()> complete = onComplete) complete();
}

void LerpBase::Report(float value) {
    UpdateAnimation(value);
    if (const std::function<void(float)> update = onUpdateLerp) update(value);
}
