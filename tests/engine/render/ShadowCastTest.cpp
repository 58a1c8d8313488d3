#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTestSupport.h"

namespace eq {
namespace {

using demo::Colored;
using demo::Place;
using test::Brightness;

// A floor under a light that shines down towards +x, seen from above and behind; the shadow map covers
// the renderer's shadow distance (40 m) ahead of the camera.
class ShadowCastTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* cameraObject = context.scene.CreateGameObject("Camera");
        cameraObject->transform()->SetPosition({0, 6, -6});
        cameraObject->transform()->LookAt({0.5f, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
        GameObject* lightObject = context.scene.CreateGameObject("Light");
        lightObject->transform()->SetEulerAngles({60, 90, 0});
        light = lightObject->AddComponent<Light>();
    }
    glm::vec4 PixelAt(const Image& image, glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }

    Camera* camera = nullptr;
    Light* light = nullptr;
};

// The shadow pass draws only the faces a caster turns to the light, and a receiver that reaches into the
// light's box takes its shadow even when most of it lies outside. Each caster's shadow falls on the floor
// at `shaded`, a point the camera sees past the caster.
TEST_F(ShadowCastTest, CastersThrowTheirShadowOnTheFloor) {
    struct Case {
        const char* what;
        PrimitiveType caster;
        glm::vec3 at, scale;
        glm::vec3 floorAt, floorScale;
    };
    const glm::vec3 shaded(0.9f, 0, 0);
    const Case cases[] = {
        {"a closed cube", PrimitiveType::Cube, {0, 1, 0}, glm::vec3(1), {0, 0, 0}, glm::vec3(1)},
        {"an open plane facing the light",
         PrimitiveType::Plane,
         {0, 1.5f, 0},
         glm::vec3(0.2f),
         {0, 0, 0},
         glm::vec3(1)},
        {"a cube over a floor whose middle is far outside the map",
         PrimitiveType::Cube,
         {0, 1, 0},
         glm::vec3(1),
         {0, 0, 60},
         {2, 1, 13}},
    };
    const Material white = Colored("White", glm::vec4(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* floor = Place(context.scene, PrimitiveType::Plane, c.floorAt, c.floorScale, white);
        floor->castShadows = false;
        light->shadows = LightShadows::None;
        const float open = Brightness(PixelAt(Draw(), shaded));
        MeshRenderer* caster = Place(context.scene, c.caster, c.at, c.scale, white);
        for (LightShadows kind : {LightShadows::Hard, LightShadows::Soft}) {
            light->shadows = kind;
            EXPECT_LT(Brightness(PixelAt(Draw(), shaded)), open - 0.2f);
        }
        context.scene.Destroy(caster->gameObject());
        context.scene.Destroy(floor->gameObject());
    }
}

}  // namespace
}  // namespace eq
