#include "camera/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// 100 x numerator / denominator to the nearest integer, halves to even, in exact integer steps so
// that a screen whose aspect is a tie in decimal is not decided by binary rounding.
std::int64_t Hundredths(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t scaled = 100 * numerator;
    std::int64_t quotient = scaled / denominator;
    const std::int64_t twiceRest = 2 * (scaled % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

float CameraMath::FitFieldOfView(float iPhone6Fov, float iPhoneXFov, int width, int height) {
    if (width <= 0 || height <= 0) return iPhone6Fov;
    // Screens that round to an aspect of 0.56 or more (9:16 is 0.5625) keep the 9:16 view.
    if (Hundredths(width, height) >= 56) return iPhone6Fov;
    const double aspect = static_cast<double>(width) / height;
    return static_cast<float>((iPhoneXFov - iPhone6Fov) * 10.0 * (0.5625 - aspect) + iPhone6Fov);
}

float CameraMath::FitOrthographicSize(float targetWidth, float pixelsToUnits, int width, int height) {
    if (width <= 0 || height <= 0 || pixelsToUnits == 0) return 0;
    // std::nearbyint rounds halves to even in the default rounding mode.
    double visibleHeight = std::nearbyint(static_cast<double>(targetWidth) / width * height);
    if (static_cast<double>(height) / width < 1.7777778)
        visibleHeight = std::nearbyint(static_cast<double>(targetWidth) / 750.0 * 1334.0);
    return static_cast<float>(visibleHeight / pixelsToUnits * 0.5);
}

float CameraMath::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                             float deltaTime) {
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float delta = current - target;
    const float step = (velocity + omega * delta) * deltaTime;
    velocity = (velocity - omega * step) * k;
    float result = target + (delta + step) * k;
    if ((target - current > 0) == (result - target > 0)) {
        result = target;
        velocity = 0;
    }
    return result;
}
