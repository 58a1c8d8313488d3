/*
 * Pins down the curve, line and angle helpers with small inputs whose answers can be worked out by
 * hand. The curve tests fix the sample count, the spacing and the ends, and check the general
 * curve against the cubic point helper. The line tests also read the error log, because a miss
 * returns the zero vector, which could equally be a real crossing.
 */
#include <gtest/gtest.h>

#include "helpers/CustomMathUtils.h"
#include "helpers/HelperLogCapture.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MakeSmoothCurve, TwoPointsGiveEvenlySpacedSamplesOnTheSegmentEndsIncluded) {
    // Two points with smoothness 3 give 2 * 3 = 6 samples at t = i / 5, so x is 5 * i / 5 = i and
    // y is 2i.
    const auto curve = CustomMathUtils::MakeSmoothCurve({glm::vec3(0, 0, 0), glm::vec3(5, 10, 0)}, 3);
    ASSERT_EQ(curve.size(), 6u);
    for (std::size_t i = 0; i < curve.size(); ++i) ExpectNear(curve[i], glm::vec3(i, 2.0f * i, 0));
}

TEST(MakeSmoothCurve, IsTheBezierOfAllInputsAndKeepsTheEnds) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 0, 0}};
    const auto curve = CustomMathUtils::MakeSmoothCurve(points, 2);
    ASSERT_EQ(curve.size(), 8u);
    ExpectNear(curve.front(), points.front());
    ExpectNear(curve.back(), points.back());
    // Four inputs make a cubic: it matches the cubic Bezier point at every sample.
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const float t = static_cast<float>(i) / 7.0f;
        // The helper takes start, control of start, end, control of end. The last input is
        // therefore passed before the third one.
        ExpectNear(curve[i], CustomMathUtils::CalculateQuadraticBezierPoint(t, points[0], points[1],
                                                                            points[3], points[2]));
    }
}

TEST(MakeSmoothCurve, SmallInputsAndLowSmoothness) {
    EXPECT_TRUE(CustomMathUtils::MakeSmoothCurve({}, 4).empty());
    const auto single = CustomMathUtils::MakeSmoothCurve({glm::vec3(1, 2, 3)}, 1);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0], glm::vec3(1, 2, 3));
    // Below 2 counts as 1: one sample per input, a curve through the end points only.
    for (int smoothness : {-3, 0, 1}) {
        const auto curve = CustomMathUtils::MakeSmoothCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, smoothness);
        ASSERT_EQ(curve.size(), 3u) << smoothness;
        // Three samples put the middle one at t = 0.5: half of (1, 1) plus a quarter of (2, 0) is
        // (1, 0.5). The curve is pulled toward the middle input but does not touch it.
        ExpectNear(curve[1], glm::vec3(1, 0.5f, 0));
    }
}

TEST(MakeSmoothCurve, ReusedOutputIsReplacedNotAppended) {
    // Ten old entries are more than the 2 * 2 = 4 new samples, so leftovers would show in the
    // size.
    std::vector<glm::vec3> curve(10, glm::vec3(9));
    CustomMathUtils::MakeSmoothCurve({{0, 0, 0}, {2, 0, 0}}, 2, curve);
    ASSERT_EQ(curve.size(), 4u);
    ExpectNear(curve[3], glm::vec3(2, 0, 0));
}

TEST(LineLineIntersection, CrossingLinesMeetAndOthersLogNoIntersection) {
    HelperLogCapture log;
    ExpectNear(CustomMathUtils::LineLineIntersection({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, -1, 0}), {1, 0, 0});
    // The directions need not have unit length: one step of (2, 2) from the origin and two steps
    // of (-1, 1) from (4, 0) both reach (2, 2).
    ExpectNear(CustomMathUtils::LineLineIntersection({0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {-1, 1, 0}), {2, 2, 0});
    EXPECT_TRUE(log.errors.empty());

    struct Case {
        const char* name;
        glm::vec3 point1, vec1, point2, vec2;
    };
    // Lines that coincide share every point, yet they count as a miss too, since there is no
    // single crossing to return.
    const Case misses[] = {
        {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}},
        {"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}},
        {"the same line", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {1, 0, 0}},
        {"a zero direction", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}},
    };
    for (const Case& miss : misses) {
        // Clearing the log for each case makes the check below demand exactly one error line per
        // miss.
        log.errors.clear();
        ExpectNear(CustomMathUtils::LineLineIntersection(miss.point1, miss.vec1, miss.point2, miss.vec2),
                   {0, 0, 0});
        EXPECT_EQ(log.errors, std::vector<std::string>{"No intersection"}) << miss.name;
    }
}

TEST(BezierPoints, EndsAndMidpoints) {
    const glm::vec3 a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), d(0, 4, 0);
    ExpectNear(CustomMathUtils::CalculateLinearBezierPoint(0.25f, a, b), {1, 0, 0});
    // Quadratic through control point c: at the middle, a quarter of each end and half of c.
    ExpectNear(CustomMathUtils::CalculateQuadraticBezierPoint(0.5f, a, b, c), {3, 2, 0});
    // With three points the last argument is the control, so the curve runs from a to b and not to
    // c.
    ExpectNear(CustomMathUtils::CalculateQuadraticBezierPoint(0.0f, a, b, c), a);
    ExpectNear(CustomMathUtils::CalculateQuadraticBezierPoint(1.0f, a, b, c), b);
    // Cubic with polygon a, b (control of a), c (control of d), d: (a + 3b + 3c + d) / 8 at the middle.
    ExpectNear(CustomMathUtils::CalculateQuadraticBezierPoint(0.5f, a, b, d, c), {3, 2, 0});
    ExpectNear(CustomMathUtils::CalculateQuadraticBezierPoint(1.0f, a, b, d, c), d);
}

// The result is (0, sin, cos) of an angle in degrees, so x stays 0 and a negative angle turns
// toward minus Y.
TEST(GetNormalizedPos, TurnsFromPlusZTowardPlusY) {
    ExpectNear(CustomMathUtils::GetNormalizedPos(0), {0, 0, 1});
    ExpectNear(CustomMathUtils::GetNormalizedPos(90), {0, 1, 0});
    ExpectNear(CustomMathUtils::GetNormalizedPos(180), {0, 0, -1});
    ExpectNear(CustomMathUtils::GetNormalizedPos(-90), {0, -1, 0});
}

}  // namespace
