/*
 * Checks the easing functions from three sides: the table of enum names, the values at and beyond
 * both ends, and sample points in between. The other two tests lean on the table: one walks it to
 * reach the eases, the other indexes it by enum value to label a failure.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/anim/Ease.h"

namespace eq {
namespace {

TEST(Ease, NameTableListsEveryEaseOnceInOrder) {
    const auto names = EnumNames(Ease{});
    // InOutBounce stands for the last enumerator here. The assert stops the test before the loop
    // reads entries by position.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].first, static_cast<Ease>(i)) << names[i].second;
        EXPECT_TRUE(seen.insert(names[i].second).second) << names[i].second;
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& [ease, name] : EnumNames(Ease{})) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EaseValue(ease, 0), 0);
        EXPECT_EQ(EaseValue(ease, 1), 1);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1);
    }
}

TEST(Ease, MidValuesMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutCubic at 0.25 is in its first half, 4 · 0.25³ = 0.0625; InOutQuint at 0.75 is in its
    // second, 1 − 0.5⁵ / 2 = 0.984375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.3f, 0.90713226f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::InElastic, 0.3f, -0.00390625f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InOutElastic, 0.25f, 0.01196944f},
        {Ease::InOutElastic, 0.8f, 1.00390625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        const auto name = EnumNames(Ease{})[static_cast<std::size_t>(c.ease)].second;
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << name << " at " << c.t;
    }
}

}  // namespace
}  // namespace eq
