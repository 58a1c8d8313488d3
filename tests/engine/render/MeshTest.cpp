/*
 * Checks primitives and meshes by their geometry: sizes, winding, recalculated normals, sub-meshes
 * and version changes. Meshes are filled by BuildPrimitive, by the demo tube or by hand, and their
 * normals and bounds are then read back. Tests with hand-filled geometry call RecalculateNormals
 * after setting it, since the normals derive from both the vertices and the triangles.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/DemoScene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eq {
namespace {

TEST(PrimitivesTest, HaveUnitSizes) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    };
    // Both details must reach the full size to within 0.0001, so even a coarse ring needs vertices
    // at its extremes along the axes; one that stopped short would shrink the bounds.
    for (const Case& c : {Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
                          Case{PrimitiveType::Capsule, {1, 2, 1}}, Case{PrimitiveType::Cylinder, {1, 2, 1}},
                          Case{PrimitiveType::Plane, {10, 0, 10}}, Case{PrimitiveType::Quad, {1, 1, 0}}})
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
            Mesh mesh;
            BuildPrimitive(c.type, mesh, detail);
            SCOPED_TRACE(mesh.name + (detail == MeshDetail::Low ? ", low detail" : ""));
            const glm::vec3 size = mesh.bounds().size();
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 1e-4f);
            // The bounds are centred on the origin: a capsule 2 high runs from -1 to 1 in y.
            EXPECT_NEAR(glm::length(mesh.bounds().center), 0, 1e-4f);
            EXPECT_EQ(mesh.GetTriangles().size() % 3, 0u);
            EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
            EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
        }
}

// Front faces wind clockwise seen from outside, so each face's cross product points along its normals.
TEST(PrimitivesTest, TrianglesFaceAlongTheirNormals) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad})
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
            Mesh mesh;
            BuildPrimitive(type, mesh, detail);
            SCOPED_TRACE(mesh.name + (detail == MeshDetail::Low ? ", low detail" : ""));
            const auto& v = mesh.vertices();
            const auto& n = mesh.normals();
            const auto& t = mesh.GetTriangles();
            // An empty mesh would pass the loop below with nothing wrong, so it is ruled out
            // first.
            ASSERT_FALSE(t.empty());
            int wrong = 0;
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                // The three normals are summed so that a curved face is judged by their average
                // direction. A triangle without area gives a zero cross product and counts as
                // wrong too.
                wrong += glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    EXPECT_EQ(SharedPrimitiveMesh(PrimitiveType::Quad)->normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(SharedPrimitiveMesh(PrimitiveType::Plane)->normals()[0], glm::vec3(0, 1, 0));
}

TEST(MeshTest, RecalculateNormalsIsSmoothAroundATube) {
    Mesh mesh;
    demo::Tube tube;
    tube.Build(mesh, 0);
    ASSERT_EQ(mesh.vertexCount(), 72);
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        // Every ring vertex sits at the tube's radius from the axis, so its normal is the radial direction,
        // the seam included.
        const glm::vec3 radial = glm::normalize(glm::vec3(0, mesh.vertices()[i].y, mesh.vertices()[i].z));
        EXPECT_GT(glm::dot(mesh.normals()[i], radial), 0.95f) << i;
        EXPECT_NEAR(glm::length(mesh.normals()[i]), 1, 1e-5f);
    }
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
    Mesh mesh;
    // Two triangles share vertex 0: a big one in the xz plane (normal up) and a small one facing -z.
    const std::vector<glm::vec3> vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The cross product grows with area: the big face gives (0, 100, 0), the small one (0, 0, -1).
    // Their sum, normalized, has a y of about 0.99995; equal weights would give only 0.71.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 4, 3};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.normals()[0].y, 0.99f);
    EXPECT_EQ(mesh.normals()[3], glm::vec3(0, 0, -1));
}

TEST(MeshTest, BrokenIndicesAndUnusedVerticesAreTolerated) {
    Mesh mesh;
    const std::vector<glm::vec3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}};
    // Index 99 lies past the four vertices; that triangle must add nothing, while the first still
    // yields the up normal for vertex 0. Vertex 3 is in no triangle, yet the bounds cover it.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 1, 99};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals()[3], glm::vec3(0, 1, 0));  // no face: up, not NaN
    EXPECT_GT(mesh.normals()[0].y, 0.99f);
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(5, 5, 5));
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    Mesh mesh;
    const std::vector<std::uint32_t> first = {0, 1, 2}, second = {2, 1, 3};
    // Sub-mesh 1 is set before 0: the count grows to fit the highest index, and filling 0
    // afterwards leaves 1 as it was.
    mesh.SetTriangles(second, 1);
    mesh.SetTriangles(first, 0);
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(0), first);
    EXPECT_EQ(mesh.GetTriangles(1), second);
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    mesh.Clear();
    // Clear empties the sub-meshes but keeps their number.
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
}

// A mesh rebuilt each frame to the same shape keeps its version (so it is not uploaded again or
// taken out of a static batch) and its normals; any real change still counts.
TEST(MeshTest, SettingTheSameGeometryChangesNothingAndAnyChangeCounts) {
    const std::vector<glm::vec3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::vector<std::uint32_t> triangles = {0, 1, 2};
    struct Case {
        const char* name;
        void (*change)(Mesh&, const std::vector<glm::vec3>&, const std::vector<std::uint32_t>&);
        bool changes;
        glm::vec3 normalAfterRecalculating;
    };
    const Case cases[] = {
        {"same vertices and triangles",
         [](Mesh& m, const auto& v, const auto& t) {
             m.SetVertices(v);
             m.SetTriangles(t);
         },
         false,
         {0, 1, 0}},
        {"same sub-mesh count",
         [](Mesh& m, const auto&, const auto&) { m.SetSubMeshCount(1); },
         false,
         {0, 1, 0}},
        {"a vertex moved",
         [](Mesh& m, const auto& v, const auto&) {
             // Vertex 2 moves from (1, 0, 0) to (1, 1, 0), so the face normal becomes (0, 0, 1) x
             // (1, 1, 0) = (-1, 1, 0) before it is normalized.
             auto moved = v;
             moved[2] = {1, 1, 0};
             m.SetVertices(moved);
         },
         true, glm::normalize(glm::vec3(-1, 1, 0))},
        {"triangles turned over",
         [](Mesh& m, const auto&, const auto& t) {
             // Swapping the last two indices reverses the winding, which flips the normal from up
             // to down.
             m.SetTriangles(std::vector<std::uint32_t>{t[0], t[2], t[1]});
         },
         true,
         {0, -1, 0}},
        {"normals set by hand",
         [](Mesh& m, const auto&, const auto&) {
             // Recalculating afterwards must replace these with the up normal, so it cannot be
             // skipped just because the vertices and triangles are unchanged.
             m.SetNormals(std::vector<glm::vec3>(3, glm::vec3(0, 0, 1)));
         },
         true,
         {0, 1, 0}},
        {"still no colours",
         [](Mesh& m, const auto&, const auto&) { m.SetColors(std::vector<glm::vec4>{}); },
         false,
         {0, 1, 0}},
        {"colours given",
         [](Mesh& m, const auto&, const auto&) {
             m.SetColors(std::vector<glm::vec4>(3, glm::vec4(1, 0, 0, 1)));
         },
         true,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        mesh.RecalculateNormals();
        ASSERT_EQ(mesh.normals()[0], glm::vec3(0, 1, 0));
        // Read after the set-up and its first recalculation, so only the change and what follows
        // it can move the version.
        const std::uint64_t version = mesh.version();
        c.change(mesh, vertices, triangles);
        // Recalculating comes before the versions are compared: when the geometry is the same, it
        // too must leave the version alone.
        mesh.RecalculateNormals();
        EXPECT_EQ(mesh.version() != version, c.changes);
        const glm::vec3 normal = mesh.normals()[0];
        EXPECT_NEAR(glm::distance(normal, c.normalAfterRecalculating), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace eq
