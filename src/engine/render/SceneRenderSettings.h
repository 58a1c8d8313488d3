#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace eq {

// Lets a scene or template carry its ambient light, fog and sky: they become the active RenderSettings
// when it is enabled. Its JSON holds the RenderSettings fields directly.
class SceneRenderSettings : public Component {
public:
    RenderSettings settings;

    template <class V>
    void Visit(V& v) {
        settings.Visit(v);
    }

    void OnEnable() override { RenderSettings::Active() = settings; }
};

}  // namespace eq
