#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "pole/PoleVisualBase.h"

// The elastic pole: relaxation instead of dynamics. Each frame the bindings are re-applied, every
// point is pulled toward its neighbours' height (elasticity) and every free point toward the straight
// continuation of the pole on either side (tension), so the pole bends at once, without waves.
class PoleVisualV2 : public PoleVisualBase {
public:
    // Elasticity passes per frame.
    int elasticityCounts = 1;
    // Share of the neighbour height difference applied per pass.
    float elasticityValue = 0.5f;
    // Tension passes per frame.
    int tensionIndexes = 1;
    // Share of the clamped straightness difference applied per pass.
    float tensionValue = 0.2f;

    template <class V>
    void Visit(V& v) {
        PoleVisualBase::Visit(v);
        FIELD(elasticityCounts);
        FIELD(elasticityValue);
        FIELD(tensionIndexes);
        FIELD(tensionValue);
    }

    void Update() override;

private:
    void MoveTo(int i, float y);

    // The chain as each pass began; kept so passes allocate nothing.
    std::vector<glm::vec3> snapshot_;
};
