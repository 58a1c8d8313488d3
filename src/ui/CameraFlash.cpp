/*
 * Fades an image's alpha linearly from 1 to 0, then deactivates its object.
 */
#include "ui/CameraFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CameraFlash::Flash(float _flashDuration, const glm::vec4& _color) {
    if (!flash) return;
    flash->gameObject()->SetActive(true);
    flash->color = _color;
    isFlashing_ = true;
    flashStartTime_ = eq::Time::time();
    flashAnimTime_ = _flashDuration;
    // Sets the first alpha at once instead of on the next frame; a zero duration also ends here,
    // hiding the image again.
    Update();
}

void CameraFlash::Update() {
    if (!isFlashing_ || !flash) return;
    // A zero duration ends at once rather than dividing by zero.
    const float t = flashAnimTime_ > 0 ? (eq::Time::time() - flashStartTime_) / flashAnimTime_ : 1.0f;
    // At 0.2 into a duration of 0.5, t is 0.4 and alpha 0.6.
    flash->color.a = 1.0f - std::clamp(t, 0.0f, 1.0f);
    if (t < 1) return;
    isFlashing_ = false;
    flash->gameObject()->SetActive(false);
}
