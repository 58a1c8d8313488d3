/*
 * Checks curves made of keys, each with a time, a value and the slopes on its two sides.
 * Evaluation is tested at the keys, between them, outside them and where two keys share a time;
 * the slope helpers measure tangents from sampled values alone. Further tests cover the ready-made
 * curve shapes, the insertion of keys in time order and a round trip through JSON.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Json.h"

namespace eq {
namespace {

// Slope of the curve just before and just after `time`, by second-order one-sided differences.
float SlopeBefore(const AnimationCurve& curve, float time) {
    // All three samples lie at or before the time, so at a key with two different slopes only the
    // incoming one is measured. The weights are exact for a parabola: for value = time² at 0 the
    // sum is 0 - 4h² + 4h² = 0.
    constexpr float h = 1e-3f;
    return (3 * curve.Evaluate(time) - 4 * curve.Evaluate(time - h) + curve.Evaluate(time - 2 * h)) / (2 * h);
}
float SlopeAfter(const AnimationCurve& curve, float time) {
    constexpr float h = 1e-3f;
    return (-3 * curve.Evaluate(time) + 4 * curve.Evaluate(time + h) - curve.Evaluate(time + 2 * h)) /
           (2 * h);
}

TEST(AnimationCurve, PassesThroughKeysAndFollowsHermiteBetweenThem) {
    const AnimationCurve curve({{0, 0, 0, 2}, {2, 1, 0.5f, 0}, {3, -1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), -1);
    // s = 0.25 of an interval of 2: 0.140625 * (2 * 2) + 0.15625 * 1 - 0.046875 * (0.5 * 2)
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.671875f);
    // Flat tangents on both ends of the last segment: smoothstep from 1 to -1, halfway at its middle.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 0);
}

TEST(AnimationCurve, TangentsAreSlopesPerTimeUnitWhateverTheKeyInterval) {
    // Intervals of 4 and 0.5 around a key with different slopes on either side.
    const AnimationCurve curve({{0, 0, 0, 1}, {4, 2, -1, 3}, {4.5f, 2, 0.25f, 0}});
    // The tangent of 1 spans an interval of 4 and must still measure 1. Leaving out the scaling by
    // the interval would give 0.25.
    EXPECT_NEAR(SlopeAfter(curve, 0), 1, 1e-2);
    EXPECT_NEAR(SlopeBefore(curve, 4), -1, 1e-2);
    EXPECT_NEAR(SlopeAfter(curve, 4), 3, 1e-2);
    EXPECT_NEAR(SlopeBefore(curve, 4.5f), 0.25f, 1e-2);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float before, after;
    };
    // The end tangents of 9 would carry the curve far past its end keys if it were extended; the
    // expected 1 and 3 show that the end values are held instead.
    const Case cases[] = {
        {"no keys", AnimationCurve(), 0, 0},
        {"one key", AnimationCurve({{1, 7, 5, 5}}), 7, 7},
        {"steep ends", AnimationCurve({{0, 1, 9, 9}, {1, 3, 9, 9}}), 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(-10), c.before);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(10), c.after);
    }
    // Not a number compares false with everything, so no interval matches it; the value of the
    // first key is expected.
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 1}, {1, 3}}).Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(AnimationCurve, KeysSharingATimeMakeAStep) {
    const AnimationCurve curve({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 0);
    // At the shared time the later key wins, so the jump to 5 happens exactly at 1 and not just
    // after it.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5);
}

TEST(AnimationCurve, Helpers) {
    const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5, counted from the value 10 at time 1.
    for (const float t : {1.0f, 1.5f, 2.0f, 2.9f}) EXPECT_FLOAT_EQ(linear.Evaluate(t), 10 + 5 * (t - 1)) << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 0.5f);
    EXPECT_NEAR(SlopeAfter(ease, 0), 0, 1e-3);
    EXPECT_NEAR(SlopeBefore(ease, 2), 0, 1e-3);

    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 4);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 4);

    // No interval to spread a slope over: one key at the start.
    const AnimationCurve point = AnimationCurve::Linear(2, 1, 2, 9);
    ASSERT_EQ(point.length(), 1);
    EXPECT_FLOAT_EQ(point.Evaluate(5), 1);
}

TEST(AnimationCurve, KeepsKeysSortedAndRefusesASecondKeyAtOneTime) {
    AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}});
    // AddKey returns the index at which the key landed: 0.5 goes between 0 and 1 and gets index 1.
    // A taken or infinite time gives -1 and leaves the curve as it was, so the key at time 1 still
    // holds 10 below.
    EXPECT_EQ(curve.AddKey({0.5f, 5}), 1);
    EXPECT_EQ(curve.AddKey({3, 30}), 4);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.AddKey({std::numeric_limits<float>::infinity(), 1}), -1);
    ASSERT_EQ(curve.length(), 5);
    const float times[] = {0, 0.5f, 1, 2, 3};
    for (int i = 0; i < curve.length(); ++i) EXPECT_EQ(curve[i].time, times[i]);
    EXPECT_FLOAT_EQ(curve[2].value, 10);
}

TEST(AnimationCurve, ReadsAndWritesKeysByTheirFieldNames) {
    // Must exist before the reading starts, since it gathers the warnings raised while it is
    // alive.
    AssetWarnings::Collect warnings;
    AnimationCurve curve;
    const auto errors = ReadJsonText(R"({"keys": [
        {"time": 1, "value": 2, "inTangent": 0.5, "outTangent": -0.5},
        {"time": 0, "value": 1}]})",
                                     curve, "Curve.json");
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 0);  // read out of order, kept in order, and a designer is told
    EXPECT_EQ(curve[1].inTangent, 0.5f);
    EXPECT_EQ(warnings.Take(),
              (std::vector<AssetError>{
                  {"Curve.json", "/keys", "the keys are not in time order; they are used sorted"}}));

    const nlohmann::json written = WriteJson(curve);
    // Index 1 is the key that came first in the text, because writing follows the sorted order.
    EXPECT_EQ(written["keys"][1],
              nlohmann::json::parse(R"({"time": 1, "value": 2, "inTangent": 0.5, "outTangent": -0.5})"));
    AnimationCurve again;
    ASSERT_TRUE(ReadJson(written, again, "Curve.json").empty());
    EXPECT_FLOAT_EQ(again.Evaluate(0.7f), curve.Evaluate(0.7f));
    // The rewritten keys are in order, so reading them back raises no new warning.
    EXPECT_TRUE(warnings.Take().empty());
}

}  // namespace
}  // namespace eq
