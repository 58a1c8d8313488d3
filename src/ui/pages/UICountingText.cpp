/*
 * Animates a number towards a target set by CountTo. Update moves the shown value there a little
 * each frame, and Write keeps shown_ and the text in step. Disabling the object ends the count at
 * its target.
 */
#include "ui/pages/UICountingText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UICountingText::Show(eq::ui::Text* _text, int _value) {
    if (!_text) return;
    if (auto* counter = _text->GetComponent<UICountingText>())
        counter->CountTo(_value);
    else
        _text->text = std::to_string(_value);
}

void UICountingText::CountTo(int _value) {
    if (!started_ || duration <= 0) {
        started_ = true;
        from_ = to_ = _value;
        elapsed_ = duration;
        Write(_value);
        return;
    }
    if (_value == to_) return;
    // Starts from the number on screen, not the old target, so a change in mid-count does not
    // jump.
    from_ = shown_;
    to_ = _value;
    elapsed_ = 0;
}

void UICountingText::Update() {
    // Rounding can reach the target early, so the time is tested too; otherwise the pulse would
    // stop with the scale still above 1.
    if (shown_ == to_ && elapsed_ >= duration) return;
    elapsed_ = std::min(elapsed_ + eq::Time::unscaledDeltaTime(), duration);
    const float t = duration > 0 ? elapsed_ / duration : 1.0f;
    // Cubic ease-out: halfway through the time, t = 0.5 gives 0.875, so a count from 0 to 80
    // already shows 70.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    Write(from_ + static_cast<int>(std::lround(static_cast<double>(to_ - from_) * eased)));
    const float scale = 1.0f + pulse * std::sin(t * 3.14159265f);
    transform()->SetLocalScale({scale, scale, 1});
}

void UICountingText::OnDisable() {
    if (!started_) return;
    elapsed_ = duration;
    Write(to_);
    transform()->SetLocalScale({1, 1, 1});
}

void UICountingText::Write(int _value) {
    shown_ = _value;
    if (auto* text = GetComponent<eq::ui::Text>()) text->text = std::to_string(_value);
}
