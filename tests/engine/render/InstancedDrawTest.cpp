#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ShaderSources.h"

namespace eq {
namespace {

using demo::Colored;
using demo::Place;

// Cubes of one shared mesh in a grid of four columns in front of a camera, under a light that casts.
class InstancedDrawTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = context.scene.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        GameObject* light = context.scene.CreateGameObject("Light");
        light->transform()->SetEulerAngles({30, 20, 0});
        light->AddComponent<Light>();
    }
    static glm::vec3 Cell(int i) {
        return {-1.2f + 0.8f * static_cast<float>(i % 4), 1.6f - 0.8f * static_cast<float>(i / 4), 8};
    }
    MeshRenderer* Cube(int i, const Material& look) {
        return Place(context.scene, PrimitiveType::Cube, Cell(i), glm::vec3(0.5f), look);
    }
    glm::vec4 PixelAt(const Image& image, glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }

    Camera* camera = nullptr;
};

glm::vec4 Palette(int i) {
    static const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    return colors[i % 5];
}

// Copies of one mesh in one look but their colours are one draw, up to the most one draw places; each
// still shows its own colour where it stands, and the shadow map takes the lit ones in as few draws.
TEST_F(InstancedDrawTest, CopiesOfAMeshDrawTogetherInTheirOwnColours) {
    struct Case {
        int cubes;
        ShaderKind shader;
        int meshDraws;
        int shadowDraws;
    };
    const int most = shaders::kMaxInstances;
    const Case cases[] = {
        {1, ShaderKind::Unlit, 1, 0},      {5, ShaderKind::Unlit, 1, 0},
        {most, ShaderKind::Unlit, 1, 0},   {most + 4, ShaderKind::Unlit, 2, 0},
        {most + 4, ShaderKind::Lit, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cubes) + " cubes, lit " + std::to_string(c.shader == ShaderKind::Lit));
        std::vector<MeshRenderer*> cubes;
        for (int i = 0; i < c.cubes; ++i) cubes.push_back(Cube(i, Colored("Paint", Palette(i), c.shader)));
        const Image image = Draw();
        EXPECT_EQ(renderer->lastDraws().meshes, c.meshDraws);
        EXPECT_EQ(renderer->lastDraws().shadowCasters, c.shadowDraws);
        for (int i = 0; i < c.cubes && c.shader == ShaderKind::Unlit; ++i)
            EXPECT_TRUE(test::Near(PixelAt(image, Cell(i)), Palette(i), 0.02f)) << "cube " << i;
        for (MeshRenderer* cube : cubes) context.scene.Destroy(cube->gameObject());
        context.Frames(1);
    }
}

// What a draw reads of a material besides the colour keeps copies apart.
TEST_F(InstancedDrawTest, CopiesInLooksThatDifferBeyondColourDrawApart) {
    struct Case {
        const char* name;
        void (*change)(Material&);
    };
    const Case cases[] = {
        {"emission", [](Material& m) { m.emission = 0.5f; }},
        {"shader", [](Material& m) { m.shader = ShaderKind::Lit; }},
        {"tiling",
         [](Material& m) {
             m.tiling = {2, 2};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Material first = Colored("First", {1, 0, 0, 1}, ShaderKind::Emissive);
        Material second = first;
        second.color = {0, 0, 1, 1};
        c.change(second);
        MeshRenderer* a = Cube(0, first);
        MeshRenderer* b = Cube(1, second);
        Draw();
        EXPECT_EQ(renderer->lastDraws().meshes, 2);
        context.scene.Destroy(a->gameObject());
        context.scene.Destroy(b->gameObject());
        context.Frames(1);
    }
}

// A light gets the shadow map it asks for, unless the device affords only a coarser one.
TEST_F(InstancedDrawTest, TheShadowMapIsTheLightsUpToTheDevicesFinest) {
    struct Case {
        ShadowResolution asked, finest;
        int size;
    };
    const Case cases[] = {
        {ShadowResolution::Medium, ShadowResolution::VeryHigh, 1024},
        {ShadowResolution::High, ShadowResolution::Low, 512},
        {ShadowResolution::Low, ShadowResolution::High, 512},
    };
    Cube(0, Colored("Clay", {0.8f, 0.6f, 0.4f, 1}));
    Light* light = EnabledList<Light>::All().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        light->shadowResolution = c.asked;
        renderer->shadowResolution = c.finest;
        Draw();
        EXPECT_EQ(renderer->lastDraws().shadowMapSize, c.size);
    }
}

// Each copy is placed, turned and lit by its own matrices: a turned, stretched cube looks the same among
// copies as alone.
TEST_F(InstancedDrawTest, ACopyIsLitByItsOwnPlaceAndShape) {
    const Material look = Colored("Clay", {0.8f, 0.6f, 0.4f, 1});
    MeshRenderer* turned = Cube(5, look);
    turned->transform()->SetLocalEulerAngles({25, 40, 10});
    turned->transform()->SetLocalScale({0.7f, 0.3f, 0.5f});
    const glm::vec3 at = Cell(5) + glm::vec3(0.05f, 0.05f, 0);
    const glm::vec4 alone = PixelAt(Draw(), at);
    ASSERT_EQ(renderer->lastDraws().meshes, 1);
    for (int i : {0, 3, 10}) Cube(i, look)->transform()->SetLocalEulerAngles({0, 0, 45});
    const Image among = Draw();
    EXPECT_EQ(renderer->lastDraws().meshes, 1);
    EXPECT_TRUE(test::Near(PixelAt(among, at), alone, 0.01f));
    EXPECT_GT(test::Brightness(alone), 0.05f) << "the probe hits the cube";
}

}  // namespace
}  // namespace eq
