#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

enum class LightShadows { None, Hard, Soft };
EQ_ENUM_NAMES(LightShadows, {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"},
              {LightShadows::Soft, "Soft"})

// Shadow map sizes: 512, 1024, 2048 and 4096 texels square.
enum class ShadowResolution { Low, Medium, High, VeryHigh };
EQ_ENUM_NAMES(ShadowResolution, {ShadowResolution::Low, "Low"}, {ShadowResolution::Medium, "Medium"},
              {ShadowResolution::High, "High"}, {ShadowResolution::VeryHigh, "VeryHigh"})

// A directional light shining along its transform's forward axis. The renderer uses the first enabled
// one of the scene.
class Light : public Component {
public:
    glm::vec4 color{1, 0.96f, 0.84f, 1};
    float intensity = 1;
    // Scales the ambient (indirect) light on lit surfaces.
    float bounceIntensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1;       // 0: no darkening, 1: full
    float shadowBias = 0.05f;       // depth offset, in shadow-map texels
    float shadowNormalBias = 0.4f;  // offset of the receiving point along its normal, in texels
    float shadowNearPlane = 0.2f;   // pulls the shadow camera's near plane back by this much
    ShadowResolution shadowResolution = ShadowResolution::Medium;

    template <class V>
    void Visit(V& v) {
        FIELD(color);
        FIELD(intensity);
        FIELD(bounceIntensity);
        FIELD(shadows);
        FIELD(shadowStrength);
        FIELD(shadowBias);
        FIELD(shadowNormalBias);
        FIELD(shadowNearPlane);
        FIELD(shadowResolution);
    }

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    int shadowMapSize() const { return MapSize(shadowResolution); }
    static int MapSize(ShadowResolution resolution) { return 512 << static_cast<int>(resolution); }
};

}  // namespace eq
