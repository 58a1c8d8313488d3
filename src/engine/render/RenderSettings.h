#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/render/Material.h"

namespace eq {

enum class FogMode { Linear, Exponential, ExponentialSquared };
EQ_ENUM_NAMES(FogMode, {FogMode::Linear, "Linear"}, {FogMode::Exponential, "Exponential"},
              {FogMode::ExponentialSquared, "ExponentialSquared"})

// Scene-wide lighting, fog and sky. One set is in force at a time: RenderSettings::Active().
struct RenderSettings {
    glm::vec4 ambientLight{0.45f, 0.5f, 0.58f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // exponential modes
    float fogStartDistance = 0;  // linear mode
    float fogEndDistance = 300;  // linear mode
    Material skybox = DefaultSky();

    template <class V>
    void Visit(V& v) {
        FIELD(ambientLight);
        FIELD(ambientIntensity);
        FIELD(fog);
        FIELD(fogMode);
        FIELD(fogColor);
        FIELD(fogDensity);
        FIELD(fogStartDistance);
        FIELD(fogEndDistance);
        FIELD(skybox);
    }

    static RenderSettings& Active();
    // How much of a surface's own colour is left at `distance` from the camera: 1 near, 0 inside the fog.
    float FogFactor(float distance) const;
    static Material DefaultSky();
};

}  // namespace eq
