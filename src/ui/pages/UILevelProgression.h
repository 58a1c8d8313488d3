#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The running level's progress bar: this level's number and the next, a fill from the start to the
// finish and a marker riding on it.
class UILevelProgression : public eq::Component {
public:
    eq::Ref<eq::ui::Text> currentLevel;
    eq::Ref<eq::ui::Text> nextLevel;
    eq::Ref<eq::ui::Image> fill;
    eq::Ref<eq::ui::RectTransform> background;
    eq::Ref<eq::ui::RectTransform> playerIndicator;

    template <class V>
    void Visit(V& v) {
        FIELD(currentLevel);
        FIELD(nextLevel);
        FIELD(fill);
        FIELD(background);
        FIELD(playerIndicator);
    }

    // The numbers of the loaded level and the next; the marker shows unless hidden.
    void SetupUILevelProgression(bool _hidePlayer);
    void UpdateLevelProgression();
    // The same from given values, the way in for tests.
    void ShowLevel(int _displayNumber, bool _hidePlayer);
    void ShowProgress(float _distanceTraveled, float _worldLength);
};
