#pragma once
#include <cmath>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace eq::ui {

// The plane part of an object's world matrix: how its local x and y map onto the screen. UI objects
// may be squashed flat (a scale of 0 in z), so hit tests invert this and never the full matrix.
struct Affine2 {
    glm::vec2 x{1, 0};
    glm::vec2 y{0, 1};
    glm::vec2 origin{0};

    static Affine2 From(const glm::mat4& m) { return {glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3])}; }

    glm::vec2 operator()(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
    // Neither rotated nor skewed: edges stay on the pixel grid.
    bool AxisAligned() const { return x.y == 0 && y.x == 0; }
    float ScaleX() const { return std::sqrt(x.x * x.x + x.y * x.y); }
    float ScaleY() const { return std::sqrt(y.x * y.x + y.y * y.y); }

    // The local point that lands on `screen`; nothing when the mapping is flat.
    std::optional<glm::vec2> Inverse(glm::vec2 screen) const {
        const float det = x.x * y.y - y.x * x.y;
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const glm::vec2 d = screen - origin;
        return glm::vec2((d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det);
    }
};

// A rectangle in an object's own space: the pivot is the origin.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

}  // namespace eq::ui
