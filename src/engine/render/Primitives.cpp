/*
 * Builds the vertex data of the basic shapes in code and hands out ready meshes. A generator
 * function fills a Builder, Builder::Into copies the result into a Mesh, and BuildPrimitive picks
 * the generator and names the mesh. SharedPrimitiveMesh keeps one finished mesh per detail and
 * type for later callers, and CreatePrimitive puts such a mesh on a new scene object. The detail
 * level is state shared by the whole program and is read when a shared mesh is asked for, so it
 * has to be set before the first request.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace eq {

namespace {

MeshDetail g_detail = MeshDetail::Full;

// Segments around a round primitive.
int Segments(MeshDetail detail) {
    // RoundBody divides this by three for the rings of each half: 24 gives 8, and 16 gives 5,
    // rounded down.
    return detail == MeshDetail::Low ? 16 : 24;
}

// Collects vertices with their analytic normals; triangles are turned to face along those normals, so
// every generator below can list corners in any order.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, face) < 1e-12f) return;  // the collapsed corners at a sphere's poles
        // The summed corner normals tell which way is outward, so a list running the wrong way is
        // turned by one swap. The three vertices must therefore be added, normals included, before
        // their triangle.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Corners go round the rim, not across it, as the split runs from a to c. At a sphere's top
    // pole a and b coincide, so the first triangle is dropped and the second closes the cap.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Into(Mesh& mesh) const {
        mesh.Clear();
        mesh.SetVertices(positions);
        mesh.SetNormals(normals);
        mesh.SetUVs(uvs);
        mesh.SetTriangles(triangles);
    }
};

void Cube(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0), u(0), v(0);
            normal[axis] = side;
            // Half-edge vectors along the other two axes. Each face has four vertices of its own,
            // 24 in all, since a corner shared between faces could hold just one normal and would
            // be shaded as if round.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 center = normal * 0.5f;
            const std::uint32_t first = b.Add(center - u - v, normal, {0, 0});
            b.Add(center + u - v, normal, {1, 0});
            b.Add(center + u + v, normal, {1, 1});
            b.Add(center - u + v, normal, {0, 1});
            b.Quad(first, first + 1, first + 2, first + 3);
        }
}

// Rings of a sphere of radius 0.5 from the top pole down; `stretch` moves the upper half up and the
// lower half down, which turns it into a capsule with a cylinder of that height between the halves.
void RoundBody(Builder& b, float stretch, MeshDetail detail) {
    const int segments = Segments(detail), halfRings = segments / 3;
    std::vector<std::pair<float, float>> rings;  // polar angle, vertical offset
    for (int i = 0; i <= halfRings; ++i) rings.emplace_back(glm::half_pi<float>() * i / halfRings, stretch);
    // A capsule lists the equator twice, at +0.5 and at -0.5, and the band between the two is its
    // cylinder. A sphere starts at 1 here, as a second equator would lie on the first: at 24
    // segments it has 9 + 8 = 17 rings and the capsule 18.
    for (int i = stretch > 0 ? 0 : 1; i <= halfRings; ++i)
        rings.emplace_back(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / halfRings), -stretch);
    const float height = 1.0f + 2 * stretch;
    // One column more than there are segments: the seam is stored twice, with u = 0 and u = 1, so
    // the texture does not run backwards across the last strip.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const auto& [theta, offset] : rings)
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * j / segments;
            const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta),
                                   std::sin(theta) * std::sin(phi));
            const glm::vec3 position = normal * 0.5f + glm::vec3(0, offset, 0);
            b.Add(position, normal, {static_cast<float>(j) / segments, position.y / height + 0.5f});
        }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = r * columns + j;
            b.Quad(a, a + 1, a + columns + 1, a + columns);
        }
}

void Cylinder(Builder& b, MeshDetail detail) {
    const int segments = Segments(detail);
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    const std::uint32_t side = static_cast<std::uint32_t>(b.positions.size());
    for (float y : {1.0f, -1.0f})
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * j / segments;
            const glm::vec3 normal(std::cos(phi), 0, std::sin(phi));
            b.Add(normal * 0.5f + glm::vec3(0, y, 0), normal,
                  {static_cast<float>(j) / segments, y * 0.5f + 0.5f});
        }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        b.Quad(side + j, side + j + 1, side + columns + j + 1, side + columns + j);
    // The caps add rim vertices of their own, because the same points need a vertical normal here
    // and a radial one on the side.
    for (float y : {1.0f, -1.0f}) {
        const glm::vec3 normal(0, y, 0);
        const std::uint32_t center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * j / segments;
            const glm::vec2 ring(std::cos(phi), std::sin(phi));
            b.Add(glm::vec3(ring.x * 0.5f, y, ring.y * 0.5f), normal, ring * 0.5f + 0.5f);
        }
        // The rim ends with its first point again, so no index wraps: with 24 segments the last
        // triangle uses center + 24 and center + 25.
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
            b.Triangle(center, center + 1 + j, center + 2 + j);
    }
}

void Grid(Builder& b, int cells, float size, bool plane) {
    const auto columns = static_cast<std::uint32_t>(cells + 1);
    const glm::vec3 normal = plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            const glm::vec2 uv(static_cast<float>(j) / cells, static_cast<float>(i) / cells);
            // Centres the grid on the origin: at size 10, uv from 0 to 1 becomes -5 to 5.
            const glm::vec2 at = (uv - 0.5f) * size;
            b.Add(plane ? glm::vec3(at.x, 0, at.y) : glm::vec3(at.x, at.y, 0), normal, uv);
        }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
            const std::uint32_t a = i * columns + j;
            b.Quad(a, a + 1, a + columns + 1, a + columns);
        }
}

std::string PrimitiveName(PrimitiveType type) {
    for (const auto& [value, name] : EnumNames(PrimitiveType{}))
        if (value == type) return std::string(name);
    return "Primitive";
}

}  // namespace

MeshDetail MeshDetailFor(int deviceClass) {
    // Classes of 1 and below, zero and negative ones included, take the low detail.
    return deviceClass <= 1 ? MeshDetail::Low : MeshDetail::Full;
}

// Meshes already handed out keep the detail they were built at; later SharedPrimitiveMesh calls
// look in the other row of its table.
void SetMeshDetail(MeshDetail detail) {
    g_detail = detail;
}

MeshDetail CurrentMeshDetail() {
    return g_detail;
}

// Whatever geometry `mesh` held is replaced. The cube, plane and quad have no round outline and
// ignore `detail`.
void BuildPrimitive(PrimitiveType type, Mesh& mesh, MeshDetail detail) {
    Builder builder;
    switch (type) {
        case PrimitiveType::None:
            break;
        case PrimitiveType::Cube:
            Cube(builder);
            break;
        case PrimitiveType::Sphere:
            RoundBody(builder, 0, detail);
            break;
        case PrimitiveType::Capsule:
            RoundBody(builder, 0.5f, detail);
            break;
        case PrimitiveType::Cylinder:
            Cylinder(builder, detail);
            break;
        case PrimitiveType::Plane:
            Grid(builder, 10, 10, true);
            break;
        case PrimitiveType::Quad:
            Grid(builder, 1, 1, false);
            break;
    }
    builder.Into(mesh);
    mesh.name = PrimitiveName(type);
}

std::shared_ptr<Mesh> SharedPrimitiveMesh(PrimitiveType type) {
    // Two details by seven types, None included, indexed by enum value: a new enumerator needs a
    // larger array. The table holds a reference to each mesh for the rest of the run.
    static std::array<std::array<std::shared_ptr<Mesh>, 7>, 2> meshes;
    auto& mesh = meshes[static_cast<std::size_t>(g_detail)][static_cast<std::size_t>(type)];
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        BuildPrimitive(type, *mesh, g_detail);
    }
    return mesh;
}

GameObject* CreatePrimitive(Scene& scene, PrimitiveType type) {
    GameObject* object = scene.CreateGameObject(PrimitiveName(type));
    object->AddComponent<MeshRenderer>()->SetMesh(SharedPrimitiveMesh(type));
    return object;
}

}  // namespace eq
