#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"
#include "level/LayerTypes.h"

// Marks a corner inside a layer: the level reads the layer's corner from it when the layer is made,
// and the character's interaction announces the turn.
class LayerCornerTrigger : public eq::Component, public IInteractObject {
public:
    LayerCornerType cornerType = LayerCornerType::None;

    // Raises onLayerCornerTrigger with the corner; every entry does.
    void OnInteract() override;

    template <class V>
    void Visit(V& v) {
        FIELD(cornerType);
    }
};
