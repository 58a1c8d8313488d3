/*
 * Turns linear progress into eased progress. EaseValue answers the two ends and Linear itself,
 * then splits the enum value into a family and a variant and derives all three variants from the
 * family's one "in" curve.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace eq {

namespace {

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
constexpr int kFamilyCount = 10;
// EaseValue finds the family by division, so Family must list its members in the same order as
// Ease. This checks the total only, 3 * 10 = 30, not the order.
static_assert(static_cast<int>(Ease::InOutBounce) == 3 * kFamilyCount,
              "Linear, then In, Out, InOut per family");

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

// Four parabolas of equal steepness that meet at height 1: at t = 2 / 2.75 the second gives 0.25 +
// 0.75.
float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) return kScale * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// Each family is defined by its "in" curve: "out" mirrors it and "in-out" joins two halves of it.
// The halves of Back overshoot a little more and those of Elastic swing more slowly, as is customary.
float In(Family family, float t, bool inHalves) {
    switch (family) {
        case Family::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Family::Quad:
            return Power(t, 2);
        case Family::Cubic:
            return Power(t, 3);
        case Family::Quart:
            return Power(t, 4);
        case Family::Quint:
            return Power(t, 5);
        case Family::Expo:
            // At t = 0 this is 2^-10 rather than 0, which is why EaseValue returns the ends
            // itself.
            return std::exp2(10 * t - 10);
        case Family::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Family::Back: {
            const float overshoot = inHalves ? 1.70158f * 1.525f : 1.70158f;
            return t * t * ((overshoot + 1) * t - overshoot);
        }
        case Family::Elastic: {
            const float period = inHalves ? 4.5f : 3;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10 - period / 4) * 2 * kPi / period);
        }
        case Family::Bounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Negated so that NaN gives 0 as well.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // InOutQuad is 6, so index is 5: 5 / 3 = 1 is Quad and 5 % 3 = 2 is the in-out case.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t, false);
        case 1:
            return 1 - In(family, 1 - t, false);
        default:
            // For InOutQuad, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 =
            // 0.875.
            return t < 0.5f ? In(family, 2 * t, true) / 2 : 1 - In(family, 2 - 2 * t, true) / 2;
    }
}

}  // namespace eq
