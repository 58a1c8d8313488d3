#pragma once
#include <vector>

#include <glm/vec3.hpp>

// Geometry shared by the pole and design-time diagnostics.
class CustomMathUtils {
public:
    // The Bezier curve whose control points are the inputs, sampled at n × smoothness evenly spaced
    // parameters from 0 to 1 (a smoothness below 2 counts as 1). Starts and ends at the end inputs.
    static std::vector<glm::vec3> MakeSmoothCurve(const std::vector<glm::vec3>& arrayToCurve, int smoothness);
    // The same into `curve`, reusing its storage: the pole rebuilds its curve every frame.
    static void MakeSmoothCurve(const std::vector<glm::vec3>& arrayToCurve, int smoothness,
                                std::vector<glm::vec3>& curve);

    // Where two coplanar, non-parallel lines cross; otherwise logs "No intersection" and returns zero.
    static glm::vec3 LineLineIntersection(const glm::vec3& linePoint1, const glm::vec3& lineVec1,
                                          const glm::vec3& linePoint2, const glm::vec3& lineVec2);

    static glm::vec3 CalculateLinearBezierPoint(float _t, const glm::vec3& _p1, const glm::vec3& _p2);
    // Despite the name, the cubic point of the polygon _point1, _point1Control, _point2Control, _point2.
    static glm::vec3 CalculateQuadraticBezierPoint(float t, const glm::vec3& _point1,
                                                   const glm::vec3& _point1Control, const glm::vec3& _point2,
                                                   const glm::vec3& _point2Control);
    static glm::vec3 CalculateQuadraticBezierPoint(float _t, const glm::vec3& _p1, const glm::vec3& _p2,
                                                   const glm::vec3& _intersection);

    // A unit direction in the y-z plane, `angle` degrees from +z toward +y: the rings of the pole's tube.
    static glm::vec3 GetNormalizedPos(float angle);
};
