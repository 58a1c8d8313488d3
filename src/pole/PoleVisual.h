#pragma once
#include <vector>

#include "engine/assets/Reflect.h"
#include "pole/PoleVisualBase.h"

// The wave pole: every point hangs on a damped spring to the rest line, neighbours pass height
// differences on so a dip travels along the pole, and on the rails the overhanging ends get pushed up
// (the second bend). Fixed gains per frame, on the points' height only.
class PoleVisual : public PoleVisualBase {
public:
    // Spring stiffness toward y = 0, per frame.
    float kConst = 0.035f;
    // Damping of a point's velocity, per frame.
    float d = 0.07f;
    // Share of a height difference passed to a neighbour.
    float extentionForce = 0.03f;
    // Gain of the upward push on the overhanging ends while restricted.
    float secondBend = 0.03f;

    // One value per point, sized with the chain.
    std::vector<float> waveAcceleration;
    std::vector<float> leftDeltas;
    std::vector<float> rightDeltas;

    template <class V>
    void Visit(V& v) {
        PoleVisualBase::Visit(v);
        FIELD(kConst);
        FIELD(d);
        FIELD(extentionForce);
        FIELD(secondBend);
    }

    void CreatePoints() override;
    void Update() override;

private:
    // Moves point i by dy, through its UpdatePosition.
    void Raise(int i, float dy);
};
