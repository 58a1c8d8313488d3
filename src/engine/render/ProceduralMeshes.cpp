/*
 * Generates parametric meshes and attaches them to game objects. The Build functions turn plain
 * numbers into geometry through a local Builder and can be called on their own. The components
 * call them from Generate, and ProceduralMesh::Rebuild drives that: it writes the fields into a
 * key, asks the cache for a mesh, generates one on a miss and gives it to the object's renderer.
 * Shapes measured in metres are generated at their scaled size and then divided by the scale, so
 * the object's transform brings them back to the intended lengths. A mesh must be finished before
 * it enters the cache, as other parts may share it from then on.
 */
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace eq {

namespace {

// Lengths and angles at or below this count as zero, which decides whether a face, a rim or a bar
// is made at all.
constexpr float kEpsilon = 1e-6f;

// Collects vertices with their analytic normals; triangles are turned to face along those normals, so
// the shapes below can list corners in any order. No shape here makes a collapsed triangle: the vertex
// and triangle counts follow the steps exactly.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // One list exists from the start, so shapes with a single material never have to touch
    // subMesh.
    std::vector<std::vector<std::uint32_t>> subMeshes{1};
    std::size_t subMesh = 0;  // where triangles go

    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Winding follows the summed vertex normals, so these must point outward even where they
        // only serve the shading.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        subMeshes[subMesh].insert(subMeshes[subMesh].end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc or polygon: a centre and the given rim, fanned.
    void Fan(glm::vec3 center, glm::vec3 normal, std::span<const glm::vec3> rim, float uvRadius,
             bool closed) {
        // Projects the rim onto x and z, so the texture lies flat on a cap: a point at +uvRadius
        // on x gets u = 1 and the centre gets 0.5.
        auto planar = [&](glm::vec3 p) {
            const glm::vec3 d = p - center;
            return uvRadius > kEpsilon ? glm::vec2(d.x, d.z) / (2 * uvRadius) + 0.5f : glm::vec2(0.5f);
        };
        const std::uint32_t middle = Add(center, normal, {0.5f, 0.5f});
        for (const glm::vec3& p : rim) Add(p, normal, planar(p));
        const auto count = static_cast<std::uint32_t>(rim.size());
        // A rim of n points gives n - 1 triangles, and `closed` adds the one from the last point
        // back to the first. Writing i + 1 < count keeps the unsigned count from wrapping on an
        // empty rim.
        for (std::uint32_t i = 0; i + 1 < count; ++i) Triangle(middle, middle + 1 + i, middle + 2 + i);
        if (closed) Triangle(middle, middle + count, middle + 1);
    }
    void Into(Mesh& mesh, const char* name) const {
        mesh.Clear();
        mesh.name = name;
        mesh.SetVertices(positions);
        mesh.SetNormals(normals);
        mesh.SetUVs(uvs);
        // The count is set first so that each list below has a submesh to go to.
        mesh.SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t i = 0; i < subMeshes.size(); ++i)
            mesh.SetTriangles(subMeshes[i], static_cast<int>(i));
    }
};

// Unit vector in the ground plane: angle 0 is +x and a quarter turn is +z.
glm::vec3 Radial(float angle) {
    return {std::cos(angle), 0, std::sin(angle)};
}

// Texture coordinates of a box face: the face whose axis the normal leans on most, mapped whole.
glm::vec2 BoxUV(glm::vec3 position, glm::vec3 normal, glm::vec3 low, glm::vec3 high) {
    const glm::vec3 lean = glm::abs(normal);
    // Ties go to x, then y, so a normal leaning equally on all axes, as in the middle of a rounded
    // corner, still gets one definite face.
    const int axis = lean.x >= lean.y && lean.x >= lean.z ? 0 : (lean.y >= lean.z ? 1 : 2);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto along = [&](int a) {
        // A box with no extent along this axis would divide by zero; it takes the middle of the
        // texture instead.
        return high[a] - low[a] > kEpsilon ? (position[a] - low[a]) / (high[a] - low[a]) : 0.5f;
    };
    return {along(u), along(v)};
}

// A closed box between `low` and `high`, four vertices a face.
void Box(Builder& b, glm::vec3 low, glm::vec3 high, glm::vec3 uvLow, glm::vec3 uvHigh) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0);
            normal[axis] = side;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::uint32_t corner[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p;
                p[axis] = side > 0 ? high[axis] : low[axis];
                // k = 0 to 3 gives low-low, high-low, high-high, low-high, which walks round the
                // face as Quad needs.
                p[u] = (k == 1 || k == 2) ? high[u] : low[u];
                p[v] = k >= 2 ? high[v] : low[v];
                corner[k] = b.Add(p, normal, BoxUV(p, normal, uvLow, uvHigh));
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3]);
        }
}

int AtLeast(int value, int least) {
    return std::max(value, least);
}

}  // namespace

// Assembles the box from 6 flat faces, 12 quarter-cylinder edges and 8 sphere corners, leaving out
// parts that have shrunk to nothing. With all parts present it has 12 + 24s + 8s² triangles, so 3
// segments give 12 + 72 + 72 = 156.
void BuildRoundedBox(Mesh& mesh, glm::vec3 size, float radius, int segments) {
    Builder b;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The radius cannot exceed the smallest half side. Size (1, 2, 3) with radius 0.8 gives r =
    // 0.5 and inner (0, 0.5, 1): the x faces remain, while the y and z faces have no width left
    // and are skipped.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - r;  // the box the rounded edges are swept around
    const int s = AtLeast(segments, 1);
    auto add = [&](glm::vec3 p, glm::vec3 n) { return b.Add(p, n, BoxUV(p, n, -half, half)); };

    // Flat faces, where the box is wider than its rounding.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        if (inner[u] <= kEpsilon || inner[v] <= kEpsilon) continue;
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0);
            normal[axis] = side;
            std::uint32_t corner[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0);
                p[axis] = side * half[axis];
                p[u] = (k == 1 || k == 2) ? inner[u] : -inner[u];
                p[v] = k >= 2 ? inner[v] : -inner[v];
                corner[k] = add(p, normal);
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3]);
        }
    }
    // Without rounding the flat faces already reach the full size and close the box.
    if (r <= kEpsilon) {
        b.Into(mesh, "RoundedBox");
        return;
    }
    // Edges: quarter cylinders along each axis, where the box is longer than its rounding.
    for (int axis = 0; axis < 3; ++axis) {
        if (inner[axis] <= kEpsilon) continue;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                std::uint32_t previous = 0;
                for (int k = 0; k <= s; ++k) {
                    const float theta = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(s);
                    glm::vec3 normal(0), center(0);
                    normal[u] = su * std::cos(theta);
                    normal[v] = sv * std::sin(theta);
                    center[u] = su * inner[u];
                    center[v] = sv * inner[v];
                    center[axis] = -inner[axis];
                    // Each step adds a pair, the low end of the edge and then the high end, so
                    // `low + 1` and `previous + 1` are the far ends of the strip.
                    const std::uint32_t low = add(center + r * normal, normal);
                    center[axis] = inner[axis];
                    add(center + r * normal, normal);
                    if (k > 0) b.Quad(previous, previous + 1, low + 1, low);
                    previous = low;
                }
            }
    }
    // Corners: eighths of a sphere, a triangular grid whose rims step like the edges do.
    const int rowLength = s + 1;
    // On a rim one weight is 0 and the other two are the sine and cosine of the angle the edges
    // use, so corner and edge vertices meet without a crack. With s = 2 the middle rim point is
    // (0.707, 0, 0.707), just as an edge has it at 45 degrees. Inside the grid the weights are not
    // of unit length, hence the normalize below.
    auto weight = [&](int t) {
        return std::sin(glm::half_pi<float>() * static_cast<float>(t) / static_cast<float>(s));
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 sign(sx, sy, sz);
                // A full square is allocated for simple indexing, but just the cells with i + j <=
                // s are filled and read.
                std::vector<std::uint32_t> grid(static_cast<std::size_t>(rowLength * rowLength));
                auto at = [&](int i, int j) -> std::uint32_t& {
                    return grid[static_cast<std::size_t>(i * rowLength + j)];
                };
                for (int i = 0; i <= s; ++i)
                    for (int j = 0; i + j <= s; ++j) {
                        const glm::vec3 normal =
                            glm::normalize(sign * glm::vec3(weight(i), weight(j), weight(s - i - j)));
                        at(i, j) = add(sign * inner + r * normal, normal);
                    }
                for (int i = 0; i < s; ++i)
                    for (int j = 0; i + j < s; ++j) {
                        b.Triangle(at(i, j), at(i + 1, j), at(i, j + 1));
                        // The second triangle fills the gap between neighbours and does not exist
                        // along the slanted rim. With s = 3 there are 6 of the first kind and 3 of
                        // the second, 9 a corner.
                        if (i + j + 2 <= s) b.Triangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                    }
            }
    b.Into(mesh, "RoundedBox");
}

// `radius` reaches to the corners, not the faces: a four-sided prism of radius 1 has its faces
// 0.707 from the axis.
void BuildPrism(Mesh& mesh, int sides, float radius, float height) {
    Builder b;
    const int n = AtLeast(sides, 3);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    // Corners half a step off +x, so an even prism has a face, not a corner, towards each axis.
    auto corner = [&](int i) {
        return Radial(glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(n)) * radius;
    };
    for (int i = 0; i < n; ++i) {
        // Corners i and i + 1 lie half a step to either side of angle i + 1, so that is where the
        // face between them points. With 4 sides, face 0 spans 45 to 135 degrees and its normal is
        // at 90.
        const glm::vec3 normal =
            Radial(glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(n));
        const float u0 = static_cast<float>(i) / static_cast<float>(n),
                    u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        const glm::vec3 a = corner(i), c = corner(i + 1);
        const std::uint32_t first = b.Add(a + glm::vec3(0, bottom, 0), normal, {u0, 0});
        b.Add(c + glm::vec3(0, bottom, 0), normal, {u1, 0});
        b.Add(c + glm::vec3(0, top, 0), normal, {u1, 1});
        b.Add(a + glm::vec3(0, top, 0), normal, {u0, 1});
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    for (float y : {top, bottom}) {
        std::vector<glm::vec3> rim;
        for (int i = 0; i < n; ++i) rim.push_back(corner(i) + glm::vec3(0, y, 0));
        b.Fan({0, y, 0}, {0, y >= 0 ? 1.0f : -1.0f, 0}, rim, radius, true);
    }
    b.Into(mesh, "Prism");
}

void BuildCone(Mesh& mesh, float radius, float topRadius, float height, int segments) {
    Builder b;
    const int n = AtLeast(segments, 3);
    const float r[2] = {std::max(radius, 0.0f), std::max(topRadius, 0.0f)};
    const float y[2] = {-height * 0.5f, height * 0.5f};
    // Both caps are mapped by the larger radius, so the pattern keeps one scale: with radii 1 and
    // 0.5 the small cap covers 0.25 to 0.75 of the texture.
    const float uvRadius = std::max(r[0], r[1]);
    auto step = [&](float i) { return glm::two_pi<float>() * i / static_cast<float>(n); };
    // The side leans in by the difference of the radii over the height.
    auto sideNormal = [&](float angle) {
        // The profile runs inwards by r[0] - r[1] while rising by the height, and this vector is
        // at right angles to it. For radius 1, a pointed top and height 1 it leans up by 45
        // degrees.
        return glm::normalize(Radial(angle) * height + glm::vec3(0, r[0] - r[1], 0));
    };
    // Each rim: n + 1 vertices round a circle (the seam twice), or n at a point, one per step between.
    std::uint32_t first[2];
    for (int end = 0; end < 2; ++end) {
        first[end] = static_cast<std::uint32_t>(b.positions.size());
        const bool point = r[end] <= kEpsilon;
        for (int i = 0; i < (point ? n : n + 1); ++i) {
            // A tip has no single normal, so each side triangle gets its own tip vertex, turned to
            // the middle of its step. With 4 segments the first sits at 45 degrees, between rim
            // vertices at 0 and 90.
            const float at = static_cast<float>(i) + (point ? 0.5f : 0.0f);
            b.Add(Radial(step(at)) * r[end] + glm::vec3(0, y[end], 0), sideNormal(step(at)),
                  {at / static_cast<float>(n), static_cast<float>(end)});
        }
    }
    const bool bottomPoint = r[0] <= kEpsilon, topPoint = r[1] <= kEpsilon;
    // With both ends at a point there is no surface, and the loop makes nothing. Otherwise a
    // pointed end leaves one triangle per step in place of a quad, which would collapse on one
    // side.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n) && !(bottomPoint && topPoint); ++i) {
        const std::uint32_t lo = first[0] + i, hi = first[1] + i;
        if (topPoint)
            b.Triangle(lo, lo + 1, hi);
        else if (bottomPoint)
            b.Triangle(lo, hi + 1, hi);
        else
            b.Quad(lo, lo + 1, hi + 1, hi);
    }
    for (int end = 0; end < 2; ++end) {
        if (r[end] <= kEpsilon) continue;
        std::vector<glm::vec3> rim;
        for (int i = 0; i < n; ++i)
            rim.push_back(Radial(step(static_cast<float>(i))) * r[end] + glm::vec3(0, y[end], 0));
        b.Fan({0, y[end], 0}, {0, end == 1 ? 1.0f : -1.0f, 0}, rim, uvRadius, true);
    }
    b.Into(mesh, "Cone");
}

void BuildPie(Mesh& mesh, float radius, float height, float angle, int segments) {
    Builder b;
    const float sweep = glm::radians(std::clamp(angle, 0.0f, 360.0f));
    const bool full = sweep >= glm::two_pi<float>() - kEpsilon;
    // A full disc needs three steps to enclose any area, while a slice can do with one.
    const int n = AtLeast(segments, full ? 3 : 1);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    auto step = [&](int i) { return sweep * static_cast<float>(i) / static_cast<float>(n); };
    const auto side = static_cast<std::uint32_t>(b.positions.size());
    for (int i = 0; i <= n; ++i) {
        const glm::vec3 normal = Radial(step(i));
        const float u = static_cast<float>(i) / static_cast<float>(n);
        b.Add(normal * radius + glm::vec3(0, bottom, 0), normal, {u, 0});
        b.Add(normal * radius + glm::vec3(0, top, 0), normal, {u, 1});
    }
    // Vertices were added in pairs, bottom at 2i and top at 2i + 1, so the next step begins two
    // further on.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i)
        b.Quad(side + 2 * i, side + 2 * i + 2, side + 2 * i + 3, side + 2 * i + 1);
    for (float y : {top, bottom}) {
        std::vector<glm::vec3> rim;
        for (int i = 0; i <= n; ++i) rim.push_back(Radial(step(i)) * radius + glm::vec3(0, y, 0));
        // The rim already includes both ends of the sweep, so the fan stays open. For a full disc
        // the last point falls on the first, and for a slice closing it would add a triangle
        // across the cut.
        b.Fan({0, y, 0}, {0, y >= 0 ? 1.0f : -1.0f, 0}, rim, radius, false);
    }
    if (!full)
        for (const float at : {0.0f, sweep}) {
            // Facing away from the slice: back along the turn at its start, on along it at its end.
            const glm::vec3 along(-std::sin(at), 0, std::cos(at));
            // The two walls face opposite ways along the turn. For a 90 degree slice the first, at
            // angle 0, faces -z and the second, at 90 degrees, faces -x.
            const glm::vec3 normal = at == 0.0f ? -along : along;
            const glm::vec3 rim = Radial(at) * radius;
            const std::uint32_t first = b.Add({0, bottom, 0}, normal, {0, 0});
            b.Add(rim + glm::vec3(0, bottom, 0), normal, {1, 0});
            b.Add(rim + glm::vec3(0, top, 0), normal, {1, 1});
            b.Add({0, top, 0}, normal, {0, 1});
            b.Quad(first, first + 1, first + 2, first + 3);
        }
    b.Into(mesh, "Pie");
}

void BuildDonut(Mesh& mesh, float majorRadius, float minorRadius, int segments, int sides, float angle) {
    Builder b;
    // Three is the fewest steps that give the tube and the ring any body. Unlike in BuildPie this
    // holds for an open arc too.
    const int m = AtLeast(segments, 3), k = AtLeast(sides, 3);
    const float sweep = glm::radians(std::clamp(angle, 0.0f, 360.0f));
    const bool full = sweep >= glm::two_pi<float>() - kEpsilon;
    auto around = [&](int j) { return glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(k); };
    for (int i = 0; i <= m; ++i) {
        const float theta = sweep * static_cast<float>(i) / static_cast<float>(m);
        const glm::vec3 out = Radial(theta);
        for (int j = 0; j <= k; ++j) {
            // Angle 0 around the tube points away from the ring's centre and a quarter turn points
            // up. The same vector serves as normal and, times minorRadius, as the offset from the
            // tube's centre line.
            const glm::vec3 normal = out * std::cos(around(j)) + glm::vec3(0, std::sin(around(j)), 0);
            b.Add(out * majorRadius + normal * minorRadius, normal,
                  {static_cast<float>(i) / static_cast<float>(m),
                   static_cast<float>(j) / static_cast<float>(k)});
        }
    }
    // Each cross-section stores its first vertex again for the texture seam, so a section takes
    // sides + 1 entries. The sections run on to the end of the sweep as well, and a full ring
    // therefore ends on its starting position with u = 1.
    const auto columns = static_cast<std::uint32_t>(k + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(m); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(k); ++j) {
            const std::uint32_t a = i * columns + j;
            b.Quad(a, a + columns, a + columns + 1, a + 1);
        }
    if (!full)
        for (const float at : {0.0f, sweep}) {
            const glm::vec3 along(-std::sin(at), 0, std::cos(at));
            const glm::vec3 normal = at == 0.0f ? -along : along;
            const glm::vec3 out = Radial(at), center = out * majorRadius;
            const std::uint32_t middle = b.Add(center, normal, {0.5f, 0.5f});
            for (int j = 0; j < k; ++j) {
                const glm::vec2 ring(std::cos(around(j)), std::sin(around(j)));
                b.Add(center + (out * ring.x + glm::vec3(0, ring.y, 0)) * minorRadius, normal,
                      ring * 0.5f + 0.5f);
            }
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(k); ++j)
                b.Triangle(middle, middle + 1 + j, middle + 1 + (j + 1) % static_cast<std::uint32_t>(k));
        }
    b.Into(mesh, "Donut");
}

void BuildBarChart(Mesh& mesh, std::span<const float> values, float width, float gap) {
    Builder b;
    const float w = std::max(width, 0.0f), pitch = w + std::max(gap, 0.0f);
    // No gap follows the last bar. Three values with width 1 and gap 0.5 give a pitch of 1.5 and a
    // length of 4.5 - 0.5 = 4, so the bars start at -2, -0.5 and 1 and the chart is centred on x =
    // 0.
    const float length = values.empty() ? 0 : pitch * static_cast<float>(values.size()) - std::max(gap, 0.0f);
    // Starting from 0 keeps the base line within the texture range even when the values all have
    // one sign.
    float lowest = 0, highest = 0;
    for (float value : values) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // One texture over the whole chart, so a pattern runs on from bar to bar.
    const glm::vec3 uvLow(-length * 0.5f, lowest, -w * 0.5f), uvHigh(length * 0.5f, highest, w * 0.5f);
    // One submesh per value, so submesh i belongs to value i. A bar skipped below leaves its
    // submesh empty and does not shift those after it; an empty chart still has one.
    b.subMeshes.resize(std::max<std::size_t>(values.size(), 1));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::abs(values[i]) <= kEpsilon || w <= kEpsilon) continue;
        b.subMesh = i;
        const float left = -length * 0.5f + pitch * static_cast<float>(i);
        // A negative value hangs down from 0, and min and max keep the low corner below the high
        // one.
        Box(b, {left, std::min(values[i], 0.0f), -w * 0.5f}, {left + w, std::max(values[i], 0.0f), w * 0.5f},
            uvLow, uvHigh);
    }
    b.Into(mesh, "BarChart");
}

void UndoScale(Mesh& mesh, glm::vec3 scale) {
    // A flat axis cannot be undone; it is left as it is.
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(scale[axis]) <= kEpsilon) scale[axis] = 1;
    std::vector<glm::vec3> vertices = mesh.vertices(), normals = mesh.normals();
    for (glm::vec3& v : vertices) v /= scale;
    // Normals take the inverse transpose of the vertices' change: here the scale itself.
    for (glm::vec3& n : normals) n = glm::normalize(n * scale);
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
}

// ---- components

void ProceduralMesh::Awake() {
    Rebuild();
}

void ProceduralMesh::Start() {
    // The scale may have changed since Awake, for instance through a new parent. Shapes not
    // measured in metres do not depend on it and keep their mesh.
    if (InMetres() && transform()->lossyScale() != builtScale_) Rebuild();
}

void ProceduralMesh::Rebuild() {
    // Stored first, because the key, Generate, UndoScale and the later check in Start must all use
    // the same scale.
    builtScale_ = transform()->lossyScale();
    // The key is written into room kept from the last build, so finding a shape allocates nothing.
    thread_local std::vector<std::uint32_t> key;
    // `key` is read again when the mesh is added to the cache, so Generate must not set off
    // another Rebuild on this thread.
    key.clear();
    ShapeKey shape{key};
    WriteShape(shape);
    if (InMetres()) shape.Add(builtScale_);
    // RoundedBox builds fewer steps at low detail from the same fields, so the detail has to tell
    // the two meshes apart.
    key.push_back(static_cast<std::uint32_t>(CurrentMeshDetail()));
    // The type is that of the actual shape class, which keeps two classes apart even when their
    // fields write the same numbers.
    mesh_ = ProceduralMeshCache::Find(typeid(*this), key);
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        Generate(*mesh_, builtScale_);
        // Done before the mesh is added, while no other part can hold it.
        if (InMetres()) UndoScale(*mesh_, builtScale_);
        // A full cache may decline the mesh; mesh_ keeps it alive for this part either way.
        ProceduralMeshCache::Add(typeid(*this), key, mesh_);
    }
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh_);
}

// At low detail a rounded edge takes at most three steps: a cactus's rounded boxes cost five eighths of
// their triangles, and a cactus is never near enough for the steps to show. Rings keep their steps: an
// arch passes right over the camera.
void RoundedBox::Generate(Mesh& mesh, glm::vec3 scale) const {
    // At low detail 8 segments become 3, while 2 stay 2.
    const int steps = CurrentMeshDetail() == MeshDetail::Low ? std::min(segments, 3) : segments;
    // Multiplying size but not radius keeps the rounding even on a stretched box: size 1 at scale
    // (4, 1, 1) with radius 0.1 is built as 4 x 1 x 1 with 0.1 edges. The absolute value keeps a
    // mirrored scale from giving negative sides.
    BuildRoundedBox(mesh, ignoreScale ? size : size * glm::abs(scale), radius, steps);
}

// This shape and the four after it ignore the scale and the mesh detail, so their geometry follows
// from their fields alone.
void Prism::Generate(Mesh& mesh, glm::vec3 /*scale*/) const {
    BuildPrism(mesh, sides, radius, height);
}

void Cone::Generate(Mesh& mesh, glm::vec3 /*scale*/) const {
    BuildCone(mesh, radius, topRadius, height, segments);
}

void Pie::Generate(Mesh& mesh, glm::vec3 /*scale*/) const {
    BuildPie(mesh, radius, height, angle, segments);
}

void Donut::Generate(Mesh& mesh, glm::vec3 /*scale*/) const {
    BuildDonut(mesh, majorRadius, minorRadius, segments, sides, angle);
}

void BarChart::Generate(Mesh& mesh, glm::vec3 /*scale*/) const {
    BuildBarChart(mesh, values, width, gap);
}

}  // namespace eq
