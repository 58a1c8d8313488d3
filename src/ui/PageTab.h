#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The base of every tab: one alternative layout of a page. A tab works while enabled, which is
// while its page shows it.
class PageTab : public eq::Component {
public:
    template <class V>
    void Visit(V& v) {
        FIELD(header);
    }

    // With the simulated notch on, the header moves down out of the notch's way.
    void Start() override;

protected:
    // The tab's top bar; may be unset.
    eq::Ref<eq::ui::RectTransform> header;
};
