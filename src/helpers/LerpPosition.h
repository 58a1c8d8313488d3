#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "helpers/LerpBase.h"

// Moves its node from fromPos to toPos along the curve: the character's bend and dive offsets.
class LerpPosition : public LerpBase {
public:
    glm::vec3 fromPos{0};
    glm::vec3 toPos{0};
    // The positions are the node's local position (true) or its world position (false).
    bool useLocalPosition = false;

    using LerpBase::Init;
    using LerpBase::StartLerp;

    void Init(float _duration, const eq::AnimationCurve& _curve, bool _useLocalPosition);
    void Init(const glm::vec3& _pos, float _duration, const eq::AnimationCurve& _curve);

    // Each puts the node at _fromPos at once, then starts; the shorter forms keep the stored
    // duration and curve.
    void StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos, float _duration,
                   const eq::AnimationCurve& _curve, std::function<void()> _onComplete,
                   std::function<void(float)> _onUpdateLerp);
    void StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos, float _duration,
                   std::function<void()> _onComplete, std::function<void(float)> _onUpdateLerp);
    void StartLerp(const glm::vec3& _fromPos, const glm::vec3& _toPos, std::function<void()> _onComplete,
                   std::function<void(float)> _onUpdateLerp);

    // The curve may overshoot its end on the step that crosses it; the position never does.
    void UpdateAnimation(float _value) override;

    template <class V>
    void Visit(V& v) {
        FIELD(fromPos);
        FIELD(toPos);
        FIELD(useLocalPosition);
    }

private:
    void PlaceAt(const glm::vec3& position);
};
