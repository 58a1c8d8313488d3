/*
 * Holds the one set of scene settings in force and works out how much fog covers a surface.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace eq {

RenderSettings& RenderSettings::Active() {
    static RenderSettings settings;
    return settings;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1;
    float factor = 1;
    switch (fogMode) {
        case FogMode::Linear: {
            const float range = fogEndDistance - fogStartDistance;
            // With fog from 100 to 300, distance 150 gives 150 / 200 = 0.75. An empty or reversed
            // range becomes a hard step at the end distance, avoiding division by zero.
            factor =
                range > 0 ? (fogEndDistance - distance) / range : (distance < fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential:
            factor = std::exp(-fogDensity * distance);
            break;
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            factor = std::exp(-d * d);
            break;
        }
    }
    return std::clamp(factor, 0.0f, 1.0f);
}

Material RenderSettings::DefaultSky() {
    Material sky;
    sky.name = "Default-Skybox";
    sky.shader = ShaderKind::Sky;
    return sky;
}

}  // namespace eq
