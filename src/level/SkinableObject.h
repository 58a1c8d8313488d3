#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

struct EnvironmentDesign;

// A part of a layer or of a character whose look an environment skin may change. The object's name
// is the key under which a skin may hold a replacement part.
class SkinableObject : public eq::Component {
public:
    // An extra renderer to dress, outside this part's own tree.
    eq::Ref<eq::MeshRenderer> smr;

    // Dresses the part in the skin in force (the level manager's); nothing without one.
    void ChangeSkin();
    // Each material slot of the part's renderers takes the skin's material of the slot's base name,
    // where the skin has one.
    void ChangeSkin(EnvironmentDesign& _skin);

    template <class V>
    void Visit(V& v) {
        FIELD(smr);
    }
};
