/*
 * Rasterises icons from signed distances. RasterizeIcon maps each pixel centre into the unit box,
 * asks Distance how far the outline is, and turns the answer into coverage. Distance builds the
 * icons from segments, boxes and polygons: a minimum joins parts, a maximum cuts one away, and
 * subtracting a constant thickens and rounds the outline.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace eq::ui {
namespace {

// Signed distances in a unit box (-1..1 on the shorter side), negative inside.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The nearest point of the segment, as a fraction from a to b. The ends must differ, or this
    // divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Box(glm::vec2 p, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p) - half;
    // Outside, the first term is the distance to the nearest edge or corner; inside it is 0 and
    // the second gives the depth. With half (1, 1), the point (0.5, 0) gives -0.5.
    return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

// A convex or star-shaped polygon: distance to the edges, sign by the crossing rule.
template <std::size_t N>
float Polygon(glm::vec2 p, const glm::vec2 (&v)[N]) {
    // Distances stay squared through the loop, so one root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge crossed on one side of p, and an odd count means inside.
        // Pairing >= with < keeps a vertex shared by two edges from counting twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Star(glm::vec2 p) {
    glm::vec2 v[10];
    for (int i = 0; i < 10; ++i) {
        // Vertices lie 36 degrees apart starting from the top, the even ones being tips and the
        // odd ones notches.
        const float angle = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? 0.95f : 0.42f;
        v[i] = glm::vec2(std::cos(angle), std::sin(angle) - 0.05f) * r;
    }
    return Polygon(p, v) - 0.04f;
}

float Heart(glm::vec2 p) {
    // Two circles over a point.
    const glm::vec2 q(std::abs(p.x), p.y);
    // With x mirrored, one circle serves for both lobes.
    const float lobe = glm::length(q - glm::vec2(0.42f, 0.3f)) - 0.45f;
    const glm::vec2 v[3] = {{-0.84f, 0.22f}, {0.84f, 0.22f}, {0.0f, -0.85f}};
    return std::min(lobe, Polygon(p, v) - 0.04f);
}

float Distance(ImageShape shape, glm::vec2 p) {
    switch (shape) {
        case ImageShape::Star:
            return Star(p);
        case ImageShape::Heart:
            return Heart(p);
        case ImageShape::Play: {
            const glm::vec2 v[3] = {{-0.55f, 0.75f}, {0.8f, 0.0f}, {-0.55f, -0.75f}};
            return Polygon(p, v) - 0.08f;
        }
        case ImageShape::Pause:
            return std::min(Box(p - glm::vec2(-0.38f, 0), {0.16f, 0.7f}),
                            Box(p - glm::vec2(0.38f, 0), {0.16f, 0.7f})) -
                   0.06f;
        case ImageShape::Check:
            return std::min(Segment(p, {-0.65f, 0.02f}, {-0.2f, -0.5f}),
                            Segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f})) -
                   0.16f;
        case ImageShape::Cross:
            return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}),
                            Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f})) -
                   0.16f;
        case ImageShape::Plus:
            return std::min(Box(p, {0.72f, 0.16f}), Box(p, {0.16f, 0.72f})) - 0.04f;
        case ImageShape::Gear: {
            const float angle = std::atan2(p.y, p.x);
            // The cosine peaks eight times in a turn, once per tooth; scaling and clamping flatten
            // tips and gaps, so the radius runs between 0.58 and 0.86.
            const float teeth = std::clamp(std::cos(angle * 8.0f) * 2.5f, -1.0f, 1.0f);
            const float outer = glm::length(p) - (0.72f + 0.14f * teeth);
            const float hole = 0.3f - glm::length(p);
            // Within 0.3 of the centre hole is positive, so the maximum puts those points outside.
            return std::max(outer * 0.8f, hole);
        }
        default:
            // Shapes that are not icons count as outside everywhere; unit is at least 0.5, so
            // their coverage comes out as 0.
            return 1;
    }
}

}  // namespace

bool IsIcon(ImageShape shape) {
    return shape != ImageShape::Rectangle && shape != ImageShape::RoundedRect &&
           shape != ImageShape::Circle && shape != ImageShape::Coin;
}

CoverageBitmap RasterizeIcon(ImageShape shape, int width, int height) {
    CoverageBitmap bitmap;
    bitmap.width = std::max(1, width);
    bitmap.height = std::max(1, height);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    const float unit = static_cast<float>(std::min(bitmap.width, bitmap.height)) * 0.5f;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            // Rows run down while y runs up, so row 0 gets the largest y. Dividing both axes by
            // the same unit keeps the icon undistorted in an oblong box.
            const glm::vec2 p(
                (static_cast<float>(x) + 0.5f - static_cast<float>(bitmap.width) * 0.5f) / unit,
                (static_cast<float>(bitmap.height) * 0.5f - static_cast<float>(y) - 0.5f) / unit);
            // Multiplying by unit turns the distance into pixels: an outline through the pixel's
            // centre gives 0.5, stored as 128, and half a pixel further inside gives full
            // coverage.
            const float coverage = std::clamp(0.5f - Distance(shape, p) * unit, 0.0f, 1.0f);
            bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] =
                static_cast<unsigned char>(std::lround(coverage * 255.0f));
        }
    return bitmap;
}

}  // namespace eq::ui
