#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedText.h"

class AchPrimaryStoreButton;

// The popup over the character store with the progress of a locked achievement character, which a
// rewarded video unlocks at once.
class UnlockAchPrimaryPopup : public eq::Component {
public:
    eq::Ref<LocalizedText> achivementDesc;
    eq::Ref<eq::ui::Text> achProgress;
    // The cell that opened it.
    eq::Ref<AchPrimaryStoreButton> unlockChRef;

    template <class V>
    void Visit(V& v) {
        FIELD(achivementDesc);
        FIELD(achProgress);
    }

    void Open(AchPrimaryStoreButton* _button);
    void OnRVButton();
    void Close();
};
