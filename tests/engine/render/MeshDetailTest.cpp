
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTestSupport.h"

namespace eq {
namespace {

// Puts the detail back for the tests that follow, whatever a test set.
class MeshDetailTest : public test::RenderFixture {
protected:
    void TearDown() override {
        SetMeshDetail(MeshDetail::Full);
        RenderFixture::TearDown();
    }
};

// The weakest two device classes build round primitives with at most two thirds of the triangles; the
// rest of the primitives have no detail to drop. Each detail has its own shared meshes.
TEST_F(MeshDetailTest, LowDetailHalvesTheRoundPrimitivesAndIsSharedApart) {
    EXPECT_EQ(MeshDetailFor(0), MeshDetail::Low);
    EXPECT_EQ(MeshDetailFor(1), MeshDetail::Low);
    EXPECT_EQ(MeshDetailFor(2), MeshDetail::Full);
    EXPECT_EQ(MeshDetailFor(3), MeshDetail::Full);

    struct Case {
        PrimitiveType type;
        bool round;
    };
    for (const Case& c : {Case{PrimitiveType::Sphere, true}, Case{PrimitiveType::Capsule, true},
                          Case{PrimitiveType::Cylinder, true}, Case{PrimitiveType::Cube, false},
                          Case{PrimitiveType::Plane, false}, Case{PrimitiveType::Quad, false}}) {
        Mesh full, low;
        BuildPrimitive(c.type, full, MeshDetail::Full);
        BuildPrimitive(c.type, low, MeshDetail::Low);
        SCOPED_TRACE(full.name);
        const auto fullTriangles = full.GetTriangles().size(), lowTriangles = low.GetTriangles().size();
        if (c.round) {
            EXPECT_LE(lowTriangles, fullTriangles * 2 / 3);
        } else {
            EXPECT_EQ(lowTriangles, fullTriangles);
        }

        SetMeshDetail(MeshDetail::Full);
        const std::shared_ptr<Mesh> sharedFull = SharedPrimitiveMesh(c.type);
        SetMeshDetail(MeshDetail::Low);
        const std::shared_ptr<Mesh> sharedLow = SharedPrimitiveMesh(c.type);
        EXPECT_EQ(sharedLow->GetTriangles().size(), lowTriangles);
        EXPECT_EQ(SharedPrimitiveMesh(c.type), sharedLow);
        SetMeshDetail(MeshDetail::Full);
        EXPECT_EQ(SharedPrimitiveMesh(c.type), sharedFull);
    }
}

// Procedural rounded edges follow the detail too: at most three steps at low detail, and a shape built
// at both details is kept twice. Rings keep their steps at every detail.
TEST_F(MeshDetailTest, ProceduralRoundedEdgesTakeAtMostThreeStepsAtLowDetail) {
    RegisterRenderComponents();
    auto part = [&](auto* shape) {
        shape->Rebuild();
        return shape->mesh();
    };
    struct Case {
        int segments;
        int lowSteps;
    };
    for (const Case& c : {Case{4, 3}, Case{3, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.segments);
        Mesh expected;
        BuildRoundedBox(expected, glm::vec3(1), 0.1f, c.lowSteps);
        auto* box = context.scene.CreateGameObject("Box")->AddComponent<RoundedBox>();
        box->segments = c.segments;
        const std::shared_ptr<Mesh> full = part(box);
        SetMeshDetail(MeshDetail::Low);
        const std::shared_ptr<Mesh> low = part(box);
        EXPECT_EQ(low->GetTriangles().size(), expected.GetTriangles().size());
        EXPECT_NE(low, full) << "each detail keeps its own mesh";
        SetMeshDetail(MeshDetail::Full);
        EXPECT_EQ(part(box), full);
    }

    auto* ring = context.scene.CreateGameObject("Ring")->AddComponent<Donut>();
    const std::size_t fullRing = part(ring)->GetTriangles().size();
    SetMeshDetail(MeshDetail::Low);
    EXPECT_EQ(part(ring)->GetTriangles().size(), fullRing);
}

// Fewer segments must not show: a sphere and a capsule far larger on the screen than any in the game,
// lit from the side, draw within a few levels of the full-detail picture but along a thin rim of their
// outline.
TEST_F(MeshDetailTest, LowDetailDrawsAlmostTheSamePicture) {
    GameObject* cameraObject = context.scene.CreateGameObject("Camera");
    cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    context.scene.CreateGameObject("Light")->AddComponent<Light>()->transform()->SetEulerAngles({30, 60, 0});
    const Material white = demo::Colored("White", glm::vec4(1));
    auto draw = [&](MeshDetail detail) {
        SetMeshDetail(detail);
        MeshRenderer* sphere =
            demo::Place(context.scene, PrimitiveType::Sphere, {-0.6f, 0.8f, 5}, glm::vec3(1.5f), white);
        MeshRenderer* capsule = demo::Place(context.scene, PrimitiveType::Capsule, {0.6f, -1, 5},
                                            glm::vec3(1), white, {0, 0, 30});
        const Image image = Draw();
        context.scene.Destroy(sphere->gameObject());
        context.scene.Destroy(capsule->gameObject());
        return image;
    };
    const Image full = draw(MeshDetail::Full);
    const Image low = draw(MeshDetail::Low);

    int covered = 0, differ = 0;
    const glm::vec4 background = full.At(0, 0);
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            covered += test::Near(full.At(x, y), background, 0.01f) ? 0 : 1;
            differ += test::Near(full.At(x, y), low.At(x, y), 8 / 255.0f) ? 0 : 1;
        }
    ASSERT_GT(covered, full.width * full.height / 10);
    EXPECT_LT(differ, covered / 40) << covered << " pixels covered";
}

}  // namespace
}  // namespace eq
