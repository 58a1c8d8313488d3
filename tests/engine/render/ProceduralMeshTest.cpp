#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderComponents.h"
#include "support/CallLog.h"

namespace eq {
namespace {

using Centre = std::function<glm::vec3(glm::vec3)>;

glm::vec3 Origin(glm::vec3) {
    return glm::vec3(0);
}

// Edges between welded positions, each with how often it is walked in each direction.
using Key = std::tuple<long, long, long>;
Key Weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed, consistently wound surface walks every edge once each way.
int OpenOrMisturnedEdges(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> walked;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        for (std::size_t i = 0; i < t.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                ++walked[{Weld(mesh.vertices()[t[i + k]]), Weld(mesh.vertices()[t[i + (k + 1) % 3]])}];
    }
    int bad = 0;
    for (const auto& [edge, count] : walked) {
        const auto back = walked.find({edge.second, edge.first});
        bad += count != 1 || back == walked.end() || back->second != 1;
    }
    return bad;
}

int TriangleCount(const Mesh& mesh) {
    int count = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) count += static_cast<int>(mesh.GetTriangles(s).size() / 3);
    return count;
}

struct Case {
    std::string name;
    std::function<void(Mesh&)> build;
    int vertices, triangles;
    glm::vec3 size;
    Centre centre = Origin;
};

std::vector<Case> Cases() {
    const float pi = glm::pi<float>();
    // A point inside a pie slice, off its cut faces: on the bisector.
    auto inSlice = [](float degrees) {
        return [degrees](glm::vec3) {
            const float half = glm::radians(degrees) * 0.5f;
            return glm::vec3(std::cos(half), 0, std::sin(half)) * 0.25f;
        };
    };
    // The nearest point of a donut's ring, kept off its ends.
    auto onRing = [](float major, float degrees) {
        return [major, degrees](glm::vec3 p) {
            float at = std::atan2(p.z, p.x);
            if (at < -1e-3f) at += glm::two_pi<float>();
            at = std::clamp(at, 1e-2f, glm::radians(degrees) - 1e-2f);
            return glm::vec3(std::cos(at), 0, std::sin(at)) * major;
        };
    };
    const std::vector<float> bars = {1, 0, -0.5f, 2};
    auto barMiddle = [bars](glm::vec3 p) {
        const float pitch = 0.75f, length = pitch * 4 - 0.25f;
        const int i = std::clamp(static_cast<int>((p.x + length / 2) / pitch), 0, 3);
        return glm::vec3(-length / 2 + pitch * static_cast<float>(i) + 0.25f, bars[i] / 2, 0);
    };
    // Counts: a rounded box has 6 flat faces (4 vertices), 12 edges (2 per step and one more pair) and
    // 8 corners ((s + 1)(s + 2) / 2); a cone's rim at a point has one vertex per step, not per step edge.
    return {
        {"rounded box",
         [](Mesh& m) {
             BuildRoundedBox(m, {2, 1, 3}, 0.25f, 3);
         },
         24 + 12 * 8 + 8 * 10,
         12 + 24 * 3 + 8 * 9,
         {2, 1, 3}},
        {"chamfered box",
         [](Mesh& m) {
             BuildRoundedBox(m, {1, 1, 1}, 0.1f, 1);
         },
         24 + 12 * 4 + 8 * 3,
         12 + 24 + 8,
         {1, 1, 1}},
        {"box rounded away to a ball",
         [](Mesh& m) {
             BuildRoundedBox(m, {1, 1, 1}, 5, 2);
         },
         8 * 6,
         8 * 4,
         {1, 1, 1}},
        // Rounded to half its width, a long box is a capsule: four edges make the tube, eight corners its
        // ends.
        {"box rounded to a capsule",
         [](Mesh& m) {
             BuildRoundedBox(m, {0.5f, 2, 0.5f}, 0.25f, 2);
         },
         4 * 6 + 8 * 6,
         4 * 4 + 8 * 4,
         {0.5f, 2, 0.5f}},
        {"box without rounding",
         [](Mesh& m) {
             BuildRoundedBox(m, {1, 2, 1}, 0, 4);
         },
         24,
         12,
         {1, 2, 1}},
        {"hexagonal prism",
         [](Mesh& m) { BuildPrism(m, 6, 1, 2); },
         6 * 4 + 2 * 7,
         4 * 6,
         {2 * std::cos(pi / 6), 2, 2}},
        {"square prism",
         [](Mesh& m) { BuildPrism(m, 4, 1, 1); },
         4 * 4 + 2 * 5,
         4 * 4,
         {std::sqrt(2.0f), 1, std::sqrt(2.0f)}},
        {"too few sides make a triangle",
         [](Mesh& m) { BuildPrism(m, 1, 1, 1); },
         3 * 4 + 2 * 4,
         3 * 4,
         {1.5f, 1, 2 * std::cos(pi / 6)}},
        {"cone", [](Mesh& m) { BuildCone(m, 1, 0, 2, 8); }, 9 + 8 + 9, 8 + 8, {2, 2, 2}},
        {"truncated cone",
         [](Mesh& m) { BuildCone(m, 1, 0.5f, 2, 8); },
         9 + 9 + 9 + 9,
         16 + 8 + 8,
         {2, 2, 2}},
        {"cone upside down", [](Mesh& m) { BuildCone(m, 0, 1, 1, 12); }, 12 + 13 + 13, 12 + 12, {2, 1, 2}},
        {"pie",
         [](Mesh& m) { BuildPie(m, 1, 0.5f, 270, 12); },
         26 + 2 * 14 + 8,
         24 + 24 + 4,
         {2, 0.5f, 2},
         inSlice(270)},
        {"quarter pie",
         [](Mesh& m) { BuildPie(m, 1, 0.5f, 90, 6); },
         14 + 2 * 8 + 8,
         12 + 12 + 4,
         {1, 0.5f, 1},
         inSlice(90)},
        {"whole pie", [](Mesh& m) { BuildPie(m, 1, 0.5f, 400, 12); }, 26 + 2 * 14, 24 + 24, {2, 0.5f, 2}},
        {"donut",
         [](Mesh& m) { BuildDonut(m, 1, 0.25f, 16, 8); },
         17 * 9,
         2 * 16 * 8,
         {2.5f, 0.5f, 2.5f},
         onRing(1, 360)},
        {"half donut",
         [](Mesh& m) { BuildDonut(m, 1, 0.25f, 8, 6, 180); },
         9 * 7 + 2 * 7,
         2 * 8 * 6 + 2 * 6,
         {2.5f, 2 * 0.25f * std::sin(pi / 3), 1.25f},
         onRing(1, 180)},
        {"bar chart",
         [bars](Mesh& m) { BuildBarChart(m, bars, 0.5f, 0.25f); },
         3 * 24,
         3 * 12,
         {2.75f, 2.5f, 0.5f},
         barMiddle},
    };
}

TEST(ProceduralMeshTest, ShapesAreClosedWithOutwardNormalsAndCountsThatFollowTheirSteps) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        c.build(mesh);
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(TriangleCount(mesh), c.triangles);
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
        ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
        const glm::vec3 size = mesh.bounds().size();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 1e-4f) << axis;
        EXPECT_EQ(OpenOrMisturnedEdges(mesh), 0);

        int inward = 0, offTexture = 0, misturned = 0;
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const glm::vec3 p = mesh.vertices()[i], n = mesh.normals()[i];
            EXPECT_NEAR(glm::length(n), 1, 1e-4f);
            inward += glm::dot(n, p - c.centre(p)) <= 0;
            const glm::vec2 uv = mesh.uv()[i];
            offTexture += uv.x < -1e-5f || uv.x > 1 + 1e-5f || uv.y < -1e-5f || uv.y > 1 + 1e-5f;
        }
        // Front faces wind clockwise seen from outside: each face's cross product along its normals.
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& t = mesh.GetTriangles(s);
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const auto& v = mesh.vertices();
                const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                EXPECT_GT(glm::length(face), 1e-7f) << "collapsed triangle " << i / 3;
                misturned += glm::dot(face, mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] +
                                                mesh.normals()[t[i + 2]]) <= 0;
            }
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(offTexture, 0);
        EXPECT_EQ(misturned, 0);
    }
}

TEST(ProceduralMeshTest, EachBarIsItsOwnSubMesh) {
    Mesh mesh;
    const std::vector<float> values = {1, 0, 2};
    BuildBarChart(mesh, values, 1, 0.5f);
    ASSERT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 36u);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    float top = 0;
    for (std::uint32_t index : mesh.GetTriangles(2)) top = std::max(top, mesh.vertices()[index].y);
    EXPECT_FLOAT_EQ(top, 2);
    BuildBarChart(mesh, {}, 1, 0.5f);
    EXPECT_EQ(mesh.vertexCount(), 0);
}

// The corners of a rounded box are in metres: the object's scale is undone, so a stretched floor
// keeps round edges; it is built again when its scale changes before its first frame.
TEST(ProceduralMeshTest, TheComponentHandsItsRendererAMeshThatUndoesTheObjectsScale) {
    RegisterRenderComponents();
    test::TempResources resources;
    resources.Write("Materials/Stone.json", R"({"color": "#808080"})");
    resources.Write("Props/Slab.json", R"({"name": "Slab", "scale": [4, 0.5, 10], "components": [
        {"type": "MeshRenderer", "materials": ["Materials/Stone"]},
        {"type": "RoundedBox", "radius": 0.2, "segments": 2}],
        "children": [{"name": "Ring", "components": [
            {"type": "Donut", "majorRadius": 1, "minorRadius": 0.1, "ignoreScale": true}]}]})");
    test::SceneContext context;
    const Template* slab = Resources::Load<Template>("Props/Slab");
    ASSERT_NE(slab, nullptr);

    // The extent of the flat top, in metres, of the object's mesh drawn at its scale.
    auto flatTop = [](const GameObject& object) {
        const glm::vec3 scale = object.transform()->lossyScale();
        const Mesh& mesh = *object.GetComponent<MeshRenderer>()->mesh();
        float reach = 0;
        for (int i = 0; i < mesh.vertexCount(); ++i)
            if (glm::normalize(mesh.normals()[i] / scale).y > 0.9999f)
                reach = std::max(reach, std::abs(mesh.vertices()[i].x * scale.x));
        return reach;
    };
    GameObject* original = Instantiate(*slab);
    ASSERT_NE(original, nullptr);
    for (GameObject* object : {original, Instantiate(*original)}) {
        const auto* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer->mesh(), nullptr);
        EXPECT_EQ(renderer->mesh()->name, "RoundedBox");
        EXPECT_EQ(renderer->mesh(), object->GetComponent<RoundedBox>()->mesh());
        EXPECT_EQ(renderer->sharedMaterial().name, "Stone");
        EXPECT_NEAR(flatTop(*object), 2 - 0.2f, 1e-4f);
        // The ring has no renderer of its own in the template: it gets one, and is 2.2 m wide.
        const auto* ring = object->transform()->Find("Ring")->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->mesh()->bounds().size().x * 4, 2.2f, 1e-4f);
    }
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(original->GetComponent<MeshRenderer>()->mesh(), copy->GetComponent<MeshRenderer>()->mesh())
        << "a copy of the same shape at the same scale shows the same mesh";

    original->transform()->SetLocalScale({8, 0.5f, 10});
    context.Frames(1);
    EXPECT_NEAR(flatTop(*original), 4 - 0.2f, 1e-4f);
    EXPECT_NEAR(flatTop(*copy), 2 - 0.2f, 1e-4f) << "the copy keeps the mesh of its own scale";
}

// Parts of one shape share one built mesh, and a part whose fields or scale differ gets its own: each
// row builds a part beside a reference rounded box (size 1, radius 0.1, 3 segments, scale 1).
TEST(ProceduralMeshTest, PartsOfOneShapeShareOneMeshAndADifferentShapeBuildsItsOwn) {
    RegisterRenderComponents();
    test::SceneContext context;
    const auto box = [&context](glm::vec3 scale, const std::function<void(RoundedBox&)>& set) {
        GameObject* object = context.scene.CreateGameObject("Box");
        object->transform()->SetLocalScale(scale);
        auto* shape = object->AddComponent<RoundedBox>();
        set(*shape);
        shape->Rebuild();
        return shape;
    };
    const auto unchanged = [](RoundedBox&) {};
    const RoundedBox* reference = box(glm::vec3(1), unchanged);
    struct Case {
        const char* what;
        glm::vec3 scale;
        std::function<void(RoundedBox&)> set;
        bool shared;
    };
    const Case cases[] = {
        {"the same fields and scale", glm::vec3(1), unchanged, true},
        {"another radius", glm::vec3(1), [](RoundedBox& b) { b.radius = 0.2f; }, false},
        {"more segments", glm::vec3(1), [](RoundedBox& b) { b.segments = 4; }, false},
        {"another size", glm::vec3(1), [](RoundedBox& b) { b.size = {2, 1, 1}; }, false},
        {"sized in metres", glm::vec3(1), [](RoundedBox& b) { b.ignoreScale = true; }, false},
        {"another scale, which a box in metres undoes", {2, 1, 1}, unchanged, false},
    };
    for (const Case& c : cases) {
        const RoundedBox* part = box(c.scale, c.set);
        EXPECT_EQ(part->mesh() == reference->mesh(), c.shared) << c.what;
    }

    // Shapes of another class never share, even with the same numbers; a prism ignores its scale.
    GameObject* prisms[2];
    for (int i = 0; i < 2; ++i) {
        prisms[i] = context.scene.CreateGameObject("Prism");
        prisms[i]->transform()->SetLocalScale(glm::vec3(1.0f + static_cast<float>(i)));
        prisms[i]->AddComponent<Prism>()->Rebuild();
    }
    EXPECT_EQ(prisms[0]->GetComponent<Prism>()->mesh(), prisms[1]->GetComponent<Prism>()->mesh());
    EXPECT_NE(prisms[0]->GetComponent<Prism>()->mesh(), reference->mesh());

    // A part set anew from code takes another mesh: the shared one is left as it was.
    const std::size_t vertices = reference->mesh()->vertices().size();
    RoundedBox* changed = box(glm::vec3(1), unchanged);
    changed->segments = 6;
    changed->Rebuild();
    EXPECT_NE(changed->mesh(), reference->mesh());
    EXPECT_EQ(reference->mesh()->vertices().size(), vertices);
    EXPECT_EQ(reference->GetComponent<MeshRenderer>()->mesh(), reference->mesh());
}

// Two bar charts differ by their list of values, its length included.
TEST(ProceduralMeshTest, BarChartsShareAMeshOnlyForTheSameValues) {
    RegisterRenderComponents();
    test::SceneContext context;
    const auto chart = [&context](std::vector<float> values) {
        auto* bars = context.scene.CreateGameObject("Chart")->AddComponent<BarChart>();
        bars->values = std::move(values);
        bars->Rebuild();
        return bars->mesh();
    };
    const auto reference = chart({1, 2, 3});
    EXPECT_EQ(chart({1, 2, 3}), reference);
    EXPECT_NE(chart({1, 2}), reference);
    EXPECT_NE(chart({1, 2, 3, 0}), reference);
    EXPECT_NE(chart({1, 2, 4}), reference);
}

}  // namespace
}  // namespace eq
