#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "level/LayerTypes.h"

struct EnvironmentDesign;

// The root component of every layer template: where the layer ends, how long it is, whether it turns
// the track, and the skinning of its parts.
class Layer : public eq::Component {
public:
    // Where the next layer begins; set in the template.
    eq::Ref<eq::Transform> endPoint;
    bool isStartOrFinishLayer = false;
    LayerCreationType layerCreationType = LayerCreationType::Normal;

    // |A.z - B.z| with A the end point and B the layer's origin, both in world space and carried once
    // more through the layer's own pose; for a layer turned by quarter turns about y, the local z
    // distance to the end point. 0 without an end point.
    float Length() const;
    // The world z of the end point less half the length: the middle of an unturned layer.
    float HalfPoint() const;
    // From the first LayerCornerTrigger among the active objects of the layer, the root first.
    LayerCornerType CornerType() const;

    // Each time the layer takes its place on the track; it was dressed in the skin when built.
    void InitLayer(LayerCreationType _layerCreationType);
    // Dresses the layer in the skin in force: replacement parts by object name, else materials.
    void SetSkin();
    void SetSkin(EnvironmentDesign& _skin);

    // Called by the character's ground check when this layer becomes the one under it; streaming
    // follows the character from the layer it last touched.
    void OnTouchedByGroundCheck(eq::Transform* _character);

    template <class V>
    void Visit(V& v) {
        FIELD(endPoint);
    }

private:
    glm::vec3 EndPointWorld() const;
};
