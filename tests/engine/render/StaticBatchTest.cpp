/*
 * Checks that still meshes under a StaticBatchRoot are merged, and that the merge stays true to
 * the scene when a part or the root changes. Build() makes the scene, Draw() runs a frame and
 * renders, and the tests then compare two views of the result: the root's counts of parts and
 * groups, and the pixels where the cubes stand. Each batch test draws once before it reads those
 * counts. The two tests at the end need no scene and pin down which shadow settings the renderer
 * picks for each device class.
 */
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/StaticBatch.h"

namespace eq {
namespace {

using demo::Colored;
using demo::Place;

// Three cubes in a row under a merged root: two red, one blue, and an animated green one that stays apart.
class StaticBatchTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Build();
    }
    // Makes the whole scene and points the members at it. It runs again from Rebuild(), so it must
    // overwrite or clear whatever it filled before.
    void Build() {
        GameObject* eye = context.scene.CreateGameObject("Camera");
        made = {eye};
        camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        GameObject* light = context.scene.CreateGameObject("Light");
        made.push_back(light);
        light->transform()->SetEulerAngles({30, 0, 0});
        light->AddComponent<Light>();
        GameObject* rootObject = context.scene.CreateGameObject("Layer");
        rootObject->transform()->SetPosition({0, 0, 6});
        made.push_back(rootObject);
        root = rootObject->AddComponent<StaticBatchRoot>();
        // After a rebuild the old pointers lead to destroyed cubes, so they must go before new
        // ones are added.
        cubes.clear();
        const Material red = Colored("Red", {1, 0, 0, 1}, ShaderKind::Unlit);
        const Material blue = Colored("Blue", {0, 0, 1, 1}, ShaderKind::Unlit);
        for (const auto& [x, look] : {std::pair{-1.5f, red}, {0.0f, blue}, {1.5f, red}}) {
            MeshRenderer* cube = Place(context.scene, PrimitiveType::Cube, {x, 1, 6}, glm::vec3(0.8f), look);
            // The cube keeps its place in the world when it gets its parent: it is placed at z 6
            // and the tests look for it there, not at 12.
            cube->transform()->SetParent(rootObject->transform());
            cubes.push_back(cube);
        }
        animated = Place(context.scene, PrimitiveType::Cube, {0, -1, 6}, glm::vec3(0.8f),
                         Colored("Green", {0, 1, 0, 1}, ShaderKind::Unlit));
        animated->transform()->SetParent(rootObject->transform());
        // Having an Animation is what keeps this cube out of the merge; in look and parent it is
        // like the others.
        animated->gameObject()->AddComponent<Animation>();
    }
    // The tests pass cube centres. The line of sight to a centre meets the cube's near face first,
    // so the pixel shows that cube's colour.
    glm::vec4 PixelAt(const Image& image, glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }

    // Clears the scene for the next case.
    void Rebuild() {
        for (GameObject* object : made) context.scene.Destroy(object);
        // Runs a frame between destroying and building, so that whatever Destroy leaves for the
        // next frame is done before the new objects arrive.
        context.Frames(1);
        Build();
    }

    // Only the camera, the light and the root. The cubes hang under the root and are not listed,
    // which matters because one case destroys a cube by itself.
    std::vector<GameObject*> made;
    Camera* camera = nullptr;
    StaticBatchRoot* root = nullptr;
    std::vector<MeshRenderer*> cubes;
    MeshRenderer* animated = nullptr;
};

TEST_F(StaticBatchTest, StillPartsMergeByLookAndDrawWhereTheyStand) {
    const Image image = Draw();
    // The three still cubes; the animated one is not counted and has no batch.
    EXPECT_EQ(root->partCount(), 3);
    EXPECT_EQ(root->groups().size(), 1u)
        << "red and blue differ only by colour: one mesh, coloured per vertex";
    EXPECT_EQ(animated->batch(), nullptr);
    EXPECT_TRUE(test::Near(PixelAt(image, {-1.5f, 1, 6}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(test::Near(PixelAt(image, {0, 1, 6}), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(test::Near(PixelAt(image, {1.5f, 1, 6}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(test::Near(PixelAt(image, {0, -1, 6}), {0, 1, 0, 1}, 0.02f));
}

// Whatever changes a merged part, the very next frame shows the change, and the part draws on its own.
TEST_F(StaticBatchTest, APartThatChangesLeavesTheMergeAtOnce) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        glm::vec4 expected;  // at the left cube's place
    };
    const Case cases[] = {
        {"moved away",
         [](MeshRenderer& r) {
             // Lifts the cube from y 1 to 6, so its old place shows the black background.
             r.transform()->Translate({0, 5, 0});
         },
         {0, 0, 0, 1}},
        {"switched off", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }, {0, 0, 0, 1}},
        {"tinted",
         [](MeshRenderer& r) {
             // Edits the material in place. The merged mesh holds the old red in its vertices, so
             // yellow can only show if the cube has left the merge.
             r.material().color = {1, 1, 0, 1};
         },
         {1, 1, 0, 1}},
        {"given a new material",
         [](MeshRenderer& r) { r.SetSharedMaterial(Colored("White", glm::vec4(1), ShaderKind::Unlit)); },
         {1, 1, 1, 1}},
        {"destroyed", [this](MeshRenderer& r) { context.scene.Destroy(r.gameObject()); }, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a part out for good, so the next one needs a fresh scene with all three
        // merged.
        Rebuild();
        // This draw does the merging; without it the change would come before there is a merge to
        // leave.
        Draw();
        ASSERT_EQ(root->partCount(), 3);
        c.change(*cubes[0]);
        const Image image = Draw();
        EXPECT_TRUE(test::Near(PixelAt(image, {-1.5f, 1, 6}), c.expected, 0.02f));
        EXPECT_TRUE(test::Near(PixelAt(image, {1.5f, 1, 6}), {1, 0, 0, 1}, 0.02f)) << "the rest stay";
        // One of three has left. The right cube is still red above, so the rest of the merge was
        // neither lost nor moved.
        EXPECT_EQ(root->partCount(), 2);
    }
}

TEST_F(StaticBatchTest, TheMergeFollowsItsRoot) {
    Draw();
    // Moves the root, and with it each part, from z 6 to 8. No part has moved relative to the
    // root, so none may leave.
    root->transform()->Translate({0, 0, 2});
    const Image image = Draw();
    EXPECT_EQ(root->partCount(), 3) << "carried along, nothing left";
    EXPECT_TRUE(test::Near(PixelAt(image, {0, 1, 8}), {0, 0, 1, 1}, 0.02f));
}

// A tree switched off keeps its merge, as a layer waiting in its level's pool does, and draws with it
// when it is switched on again elsewhere.
TEST_F(StaticBatchTest, ARootSwitchedOffAndCarriedElsewhereComesBackWithItsMerge) {
    Draw();
    // Holding the pointer keeps the first mesh alive. If it were freed, a newly merged one could
    // take the same address and the comparison below would pass by accident.
    const std::shared_ptr<Mesh> merged = root->groups().at(0).mesh;
    root->gameObject()->SetActive(false);
    // A frame runs while the root is off; that is when the merge could wrongly be dropped.
    const Image hidden = Draw();
    EXPECT_TRUE(test::Near(PixelAt(hidden, {0, 1, 6}), {0, 0, 0, 1}, 0.02f));
    // Moved while switched off, so the merge has to take up the root's new place when it comes
    // back.
    root->transform()->Translate({0, 0, 2});
    root->gameObject()->SetActive(true);
    const Image image = Draw();
    EXPECT_EQ(root->groups().at(0).mesh, merged) << "not merged again";
    EXPECT_EQ(root->partCount(), 3);
    EXPECT_TRUE(test::Near(PixelAt(image, {0, 1, 8}), {0, 0, 1, 1}, 0.02f));
}

// Parts whose looks differ in more than colour, or in their shadow switches, merge apart.
TEST_F(StaticBatchTest, LooksThatDifferBeyondColourMergeApart) {
    struct Case {
        const char* name;
        // Gets a copy of the material to change, and the renderer itself for switches that are not
        // part of a material.
        void (*change)(Material&, MeshRenderer&);
    };
    const Case cases[] = {
        {"lit", [](Material& m, MeshRenderer&) { m.shader = ShaderKind::Lit; }},
        {"emissive", [](Material& m, MeshRenderer&) { m.shader = ShaderKind::Emissive; }},
        {"offset",
         [](Material& m, MeshRenderer&) {
             m.offset = {0.5f, 0};
         }},
        {"receives no shadows", [](Material&, MeshRenderer& r) { r.receiveShadows = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // The middle cube is changed before the first draw, so the first merge already sees the
        // difference.
        Material look = cubes[1]->sharedMaterial();
        c.change(look, *cubes[1]);
        cubes[1]->SetSharedMaterial(look);
        const Image image = Draw();
        EXPECT_EQ(root->partCount(), 3);
        // The two red cubes share one group and the middle cube has the other, while all three
        // still count as parts.
        EXPECT_EQ(root->groups().size(), 2u);
        EXPECT_TRUE(test::Near(PixelAt(image, {-1.5f, 1, 6}), {1, 0, 0, 1}, 0.02f)) << "red stays red";
        EXPECT_TRUE(test::Near(PixelAt(image, {1.5f, 1, 6}), {1, 0, 0, 1}, 0.02f));
    }
}

TEST(ShadowQuality, TheMapIsNoFinerThanTheDeviceClassAffords) {
    // Class 0 still gets a resolution, although the test below expects no shadows for it.
    EXPECT_EQ(Renderer::ShadowResolutionFor(0), ShadowResolution::Low);
    EXPECT_EQ(Renderer::ShadowResolutionFor(1), ShadowResolution::Low);
    EXPECT_EQ(Renderer::ShadowResolutionFor(2), ShadowResolution::VeryHigh);
    EXPECT_EQ(Renderer::ShadowResolutionFor(3), ShadowResolution::VeryHigh);
}

TEST(ShadowQuality, FollowsTheDeviceClass) {
    EXPECT_EQ(Renderer::ShadowQualityFor(0), LightShadows::None);
    EXPECT_EQ(Renderer::ShadowQualityFor(1), LightShadows::Hard);
    // Classes 2 and 3 share the top setting.
    EXPECT_EQ(Renderer::ShadowQualityFor(2), LightShadows::Soft);
    EXPECT_EQ(Renderer::ShadowQualityFor(3), LightShadows::Soft);
}

}  // namespace
}  // namespace eq
