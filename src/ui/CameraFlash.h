#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A full-screen colour over the game that starts opaque and fades out.
class CameraFlash : public eq::Component {
public:
    eq::Ref<eq::ui::Image> flash;

    template <class V>
    void Visit(V& v) {
        FIELD(flash);
    }

    // Shows the colour at full opacity (whatever its alpha) and fades it out over the duration; a
    // flash during a flash starts again.
    void Flash(float _flashDuration, const glm::vec4& _color);
    bool isFlashing() const { return isFlashing_; }

    void Update() override;

private:
    bool isFlashing_ = false;
    float flashStartTime_ = 0;
    float flashAnimTime_ = 0;
};
