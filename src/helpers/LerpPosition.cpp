/*
 * Stores the two ends of a move and writes the node's position as the base class advances it. The
 * longer StartLerp forms store their curve or duration and hand on to the next shorter one, which
 * ends in LerpBase::StartLerp. From then on LerpBase::Update drives the node through
 * UpdateAnimation.
 */
#include "helpers/LerpPosition.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"

void LerpPosition::Init(float _duration, const eq::AnimationCurve& _curve, bool _useLocalPosition) {
    Init(_duration, _curve);
    useLocalPosition = _useLocalPosition;
}

void LerpPosition::Init(const glm::vec3& _pos, float _duration, const eq::AnimationCurve& _curve) {
    fromPos = _pos;
    Init(_duration, _curve);
}

void LerpPosition::StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos, float _duration,
                             const eq::AnimationCurve& _curve, std::function<void()> _onComplete,
                             std::function<void(float)> _onUpdateLerp) {
    curve = _curve;
    StartLerp(_fromPos, _toPos, _duration, std::move(_onComplete), std::move(_onUpdateLerp));
}

void LerpPosition::StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos, float _duration,
                             std::function<void()> _onComplete, std::function<void(float)> _onUpdateLerp) {
    duration = _duration;
    StartLerp(_fromPos, _toPos, std::move(_onComplete), std::move(_onUpdateLerp));
}

void LerpPosition::StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos,
                             std::function<void()> _onComplete, std::function<void(float)> _onUpdateLerp) {
    fromPos = _fromPos;
    toPos = _toPos;
    // The base reports its first value only at a later Update, so without this the node would show
    // at its old place until then.
    PlaceAt(fromPos);
    LerpBase::StartLerp(std::move(_onComplete), std::move(_onUpdateLerp));
}

void LerpPosition::UpdateAnimation(float _value) {
    // From 0 to 10, a value of 0.25 gives 2.5, and 1.2 is cut to 1 and gives 10.
    PlaceAt(fromPos + (toPos - fromPos) * std::clamp(_value, 0.0f, 1.0f));
}

void LerpPosition::PlaceAt(const glm::vec3& position) {
    if (useLocalPosition)
        transform()->SetLocalPosition(position);
    else
        transform()->SetPosition(position);
}
