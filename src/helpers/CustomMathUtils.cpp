/*
 * Geometry helpers for curves and lines: sampling a Bezier curve through any number of control
 * points, intersecting two lines in space, evaluating single points of short Bezier curves and
 * turning an angle into a direction. The functions can be called in any order; the only thing kept
 * between calls is a scratch buffer, one per thread.
 */
#include "helpers/CustomMathUtils.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

std::vector<glm::vec3> CustomMathUtils::MakeSmoothCurve(const std::vector<glm::vec3>& arrayToCurve,
                                                        int smoothness) {
    std::vector<glm::vec3> curve;
    MakeSmoothCurve(arrayToCurve, smoothness, curve);
    return curve;
}

void CustomMathUtils::MakeSmoothCurve(const std::vector<glm::vec3>& arrayToCurve, int smoothness,
                                      std::vector<glm::vec3>& curve) {
    // The input and the output must be different vectors, since this would empty the input too.
    curve.clear();
    const std::size_t n = arrayToCurve.size();
    // A smoothness below 2 counts as 1: four points give 4 samples at 0 or 1, and 12 at 3. Empty
    // input gives none, so the loop, where n - 1 would wrap round, is not entered.
    const std::size_t samples = n * static_cast<std::size_t>(smoothness < 2 ? 1 : smoothness);
    curve.reserve(samples);
    // De Casteljau's blending in a scratch copy kept between calls, so steady use does not allocate.
    thread_local std::vector<glm::vec3> blend;
    for (std::size_t i = 0; i < samples; ++i) {
        // Four samples fall at 0, 1/3, 2/3 and 1, so the curve begins and ends on the outer
        // points. A single sample is set apart because it would divide by zero.
        const float t = samples == 1
                            ? 0.0f
                            : std::clamp(static_cast<float>(i) / static_cast<float>(samples - 1), 0.0f, 1.0f);
        // Refilled for each sample, because the passes below overwrite it. Each pass blends
        // neighbours and leaves one value fewer: 0, 4, 4 at t = 0.5 becomes 2, 4 and then 3.
        blend.assign(arrayToCurve.begin(), arrayToCurve.end());
        for (std::size_t j = n - 1; j >= 1; --j)
            for (std::size_t m = 0; m < j; ++m) blend[m] = (1.0f - t) * blend[m] + t * blend[m + 1];
        curve.push_back(blend[0]);
    }
}

glm::vec3 CustomMathUtils::LineLineIntersection(const glm::vec3& linePoint1, const glm::vec3& lineVec1,
                                                const glm::vec3& linePoint2, const glm::vec3& lineVec2) {
    const glm::vec3 between = linePoint2 - linePoint1;
    const glm::vec3 crossVec1and2 = glm::cross(lineVec1, lineVec2);
    const glm::vec3 crossBetweenAnd2 = glm::cross(between, lineVec2);
    const float coplanarity = glm::dot(between, crossVec1and2);
    const float crossLengthSquared = glm::dot(crossVec1and2, crossVec1and2);
    // The first test asks that the lines share a plane, the second that they are not parallel.
    // Both limits are absolute, so the lengths of the direction vectors affect them. On failure
    // the origin is returned, which a caller cannot tell from a real crossing there.
    if (std::abs(coplanarity) < 0.0001f && crossLengthSquared > 0.0001f) {
        // Counts in lengths of lineVec1. From (0,0,0) along (1,0,0), against (2,-1,0) along
        // (0,1,0), s is 2 and the lines meet at (2,0,0).
        const float s = glm::dot(crossBetweenAnd2, crossVec1and2) / crossLengthSquared;
        return linePoint1 + lineVec1 * s;
    }
    eq::Log::Error("No intersection");
    return glm::vec3(0.0f);
}

glm::vec3 CustomMathUtils::CalculateLinearBezierPoint(float _t, const glm::vec3& _p1, const glm::vec3& _p2) {
    // _t is not clamped: 0 gives _p1, 1 gives _p2, and values outside that range run on past the
    // ends.
    return _p1 + _t * (_p2 - _p1);
}

glm::vec3 CustomMathUtils::CalculateQuadraticBezierPoint(float t, const glm::vec3& _point1,
                                                         const glm::vec3& _point1Control,
                                                         const glm::vec3& _point2,
                                                         const glm::vec3& _point2Control) {
    const auto blend = [t](const glm::vec3& a, const glm::vec3& b) { return (1.0f - t) * a + t * b; };
    // Four points blended in three rounds make a cubic; at t = 0.5 they weigh 1/8, 3/8, 3/8 and
    // 1/8. Mind the argument order: each end point is followed by its own control.
    const glm::vec3 a = blend(_point1, _point1Control);
    const glm::vec3 b = blend(_point1Control, _point2Control);
    const glm::vec3 c = blend(_point2Control, _point2);
    return blend(blend(a, b), blend(b, c));
}

glm::vec3 CustomMathUtils::CalculateQuadraticBezierPoint(float _t, const glm::vec3& _p1, const glm::vec3& _p2,
                                                         const glm::vec3& _intersection) {
    const float u = 1.0f - _t;
    // _intersection is the middle control point although it is passed last. At 0.5 the weights are
    // 0.25, 0.5 and 0.25, so the curve is pulled towards it and touches _p1 and _p2 only at 0 and
    // 1.
    return u * u * _p1 + 2.0f * u * _t * _intersection + _t * _t * _p2;
}

glm::vec3 CustomMathUtils::GetNormalizedPos(float angle) {
    // The angle is in degrees: 0 points along +Z and 90 along +Y. The result has length 1 and no X
    // part.
    const float radians = angle * 0.017453292f;
    return glm::vec3(0.0f, std::sin(radians), std::cos(radians));
}
