#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// Turns the store's 3D preview about its own vertical axis.
class UIStoreChRotation : public eq::Component {
public:
    float rotSpeed = 20;  // degrees per second

    template <class V>
    void Visit(V& v) {
        FIELD(rotSpeed);
    }

    void Update() override;
};

// The camera that draws the 3D preview into the store page (through a CameraImage there). It sizes
// its orthographic view from the shape of what it draws into, at its first frame and whenever that
// shape changes, so the preview keeps its width on every screen shape, and grows the view where the
// shape is too flat to hold `targetHeight`. Sizes are in hundredths of the units of the camera's
// parent, which the canvas scales.
class PrimaryStoreCamera : public eq::Component {
public:
    float targetWidth = 300;
    float targetHeight = 0;
    eq::Ref<eq::Camera> cam;

    template <class V>
    void Visit(V& v) {
        FIELD(targetWidth);
        FIELD(targetHeight);
        FIELD(cam);
    }

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
    float fittedAspect_ = 0;
};

// Replaces `_current` (destroyed, if any) with a still, inert copy of the character template under
// `_container`, turned to face the viewer and turning at `_rotSpeed`: no Character, animation,
// joints, bodies or colliders, so it never moves, collides or falls. Nothing for a null template.
eq::GameObject* ShowStorePreview(eq::Ref<eq::GameObject>& _current, eq::Transform* _container,
                                 const eq::Template* _template, float _rotSpeed);
