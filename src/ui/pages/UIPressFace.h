#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The pressed look of a raised button: while the button on this object is held, its face (and what
// sits on it) sinks onto the shadow below and darkens a little.
class UIPressFace : public eq::Component {
public:
    eq::Ref<eq::ui::RectTransform> face;
    // Canvas units the face sinks.
    float depth = 6;
    float darken = 0.85f;

    template <class V>
    void Visit(V& v) {
        FIELD(face);
        FIELD(depth);
        FIELD(darken);
    }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(bool _pressed);

    float restY_ = 0;
    bool started_ = false;
    bool pressed_ = false;
};
