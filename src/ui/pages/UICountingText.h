#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// A number in a Text that counts to its new value instead of jumping: eased out over `duration`,
// with a small pulse while it moves. The first value shows at once.
class UICountingText : public eq::Component {
public:
    // Seconds of unscaled time for a change.
    float duration = 0.6f;
    // Extra scale at the height of the pulse.
    float pulse = 0.12f;

    template <class V>
    void Visit(V& v) {
        FIELD(duration);
        FIELD(pulse);
    }

    // Shows the value on the text, counting when a counter sits on the text's object.
    static void Show(eq::ui::Text* _text, int _value);

    void CountTo(int _value);
    int shown() const { return shown_; }
    int target() const { return to_; }

    void Update() override;
    // A hidden counter has nothing to show: it lands on its value.
    void OnDisable() override;

private:
    void Write(int _value);

    bool started_ = false;
    int from_ = 0;
    int to_ = 0;
    int shown_ = 0;
    float elapsed_ = 0;
};
