#pragma once
#include <vector>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/rewards/UIBalloonButton.h"

// A row of three balloons, made afresh for every visit of the bonus page.
class UIRawBackground : public eq::Component {
public:
    static constexpr int kBalloons = 3;

    eq::TemplateRef uiBalloonButtonPrefab;
    std::vector<eq::Ref<UIBalloonButton>> buttons;
    eq::Ref<eq::ui::RectTransform> endRectTransform;

    template <class V>
    void Visit(V& v) {
        FIELD(uiBalloonButtonPrefab);
        FIELD(endRectTransform);
    }

    // Destroys the row's balloons and makes three new ones whose coins fly to `_endRectTransform`.
    void SendEndRect(eq::Ref<eq::ui::RectTransform> _endRectTransform);
    void Clear();

    void OnDisable() override { Clear(); }
};
