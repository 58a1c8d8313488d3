#pragma once
#include <optional>
#include <string>

#include "design/StoreSettings.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The popup over the main page for a freshly unlocked pole, offering to use it at once, or the way
// to the next one as a percentage. Closing it, either way, is what lets the achievements offer it
// again after the next completed level.
class UnlockSecondaryAchPopup : public eq::Component {
public:
    eq::Ref<eq::ui::Text> progressText;
    eq::Ref<eq::ui::Slider> progress;
    eq::Ref<eq::ui::Image> poleIcon;
    eq::Ref<eq::GameObject> useContainer;
    eq::Ref<eq::GameObject> okContainer;
    SecondaryAchivementDesign achRef;

    template <class V>
    void Visit(V& v) {
        FIELD(progressText);
        FIELD(progress);
        FIELD(poleIcon);
        FIELD(useContainer);
        FIELD(okContainer);
    }

    // A fresh unlock (_canUse) reads 100%; a preview reads the achievements' PoleProgress.
    void Open(const SecondaryAchivementDesign& _ach, bool _canUse);
    // Makes the pole the chosen one and builds the level again so the character carries it.
    void Use();
    void Close();

    // What the main page does as it opens: the popup, when the achievements have one due.
    static void OpenIfDue();
    // p × 100 with at least two digits and no decimals, then "%": 0.05 gives "05%".
    static std::string PercentText(float _progress);
};
