#pragma once
#include "design/CameraDesign.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"

// Asks the camera for a move (a new height, distance or tilt) when the character first reaches it.
class CameraAdjustTrigger : public eq::Component, public IInteractObject {
public:
    CameraIncrementAnim cameraAdjustInfo;
    // The pole and the body reach the volume one after the other.
    // Reset only when its layer is used again.
    bool didInteract = false;
    void OnReuse() override { didInteract = false; }

    template <class V>
    void Visit(V& v) {
        FIELD(cameraAdjustInfo);
    }

    // Raises onCameraAdjust with the move, once.
    void OnInteract() override;
};
