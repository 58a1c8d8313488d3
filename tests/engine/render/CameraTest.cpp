/*
 * Checks the camera's conversions between screen, viewport and world, its rays, and the choice of
 * the main camera. The conversions are tested against each other and against values worked out by
 * hand for a 540 by 960 screen, in both projections.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/CallLog.h"

namespace eq {
namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    Camera* AddCamera(const char* name = "Camera") {
        GameObject* object = context.scene.CreateGameObject(name);
        // A position off the origin and a tilted view keep a conversion that ignores the transform
        // from passing.
        object->transform()->SetPosition({1, 2, -10});
        object->transform()->SetEulerAngles({10, 20, 0});
        return object->AddComponent<Camera>();
    }
    test::SceneContext context;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* camera = AddCamera();
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // The second rectangle covers x from 135 to 405, so the point at x = 10 lies outside it
        // and must still convert back.
        for (glm::vec4 rect : {glm::vec4(0, 0, 1, 1), glm::vec4(0.25f, 0.5f, 0.5f, 0.5f)}) {
            camera->rect = rect;
            for (glm::vec3 screen :
                 {glm::vec3(270, 480, 5), glm::vec3(10, 900, 30), glm::vec3(530, 20, 0.5f)}) {
                const glm::vec3 world = camera->ScreenToWorldPoint(screen);
                const glm::vec3 back = camera->WorldToScreenPoint(world);
                EXPECT_NEAR(back.x, screen.x, 1e-2f);
                EXPECT_NEAR(back.y, screen.y, 1e-2f);
                EXPECT_NEAR(back.z, screen.z, 1e-3f);
            }
        }
    }
}

TEST_F(CameraTest, ViewportPointsFollowTheFrustum) {
    Camera* camera = AddCamera();
    camera->transform()->SetEulerAngles({0, 0, 0});
    camera->transform()->SetPosition({0, 0, 0});
    // Centre ahead, the top edge at half the field of view, right of the screen is +x.
    EXPECT_NEAR(glm::distance(camera->ViewportToWorldPoint({0.5f, 0.5f, 7}), glm::vec3(0, 0, 7)), 0, 1e-5f);
    // tan(30 degrees) is about 0.577, which fits a default vertical field of view of 60 degrees.
    EXPECT_NEAR(camera->ViewportToWorldPoint({0.5f, 1, 1}).y, std::tan(glm::radians(30.0f)), 1e-5f);
    EXPECT_GT(camera->WorldToViewportPoint({1, 0, 5}).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint({0, 1, 5}).y, 0.5f);
    EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
    camera->orthographic = true;
    camera->orthographicSize = 4;
    EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 3}).y, 4, 1e-5f);
    // The orthographic size is half the height: 4 up, and 4 * 0.5625 = 2.25 to the right.
    EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 3}).x, 4 * 540.0f / 960.0f, 1e-5f);
}

TEST_F(CameraTest, RaysPassThroughTheScreenPoint) {
    Camera* camera = AddCamera();
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const glm::vec3 screen(100, 700, 12);
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 target = camera->ScreenToWorldPoint(screen);
        const glm::vec3 toTarget = glm::normalize(target - ray.origin);
        // For unit vectors this bound allows an angle of about a quarter of a degree.
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0.99999f);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = AddCamera("First");
    Camera* tagged = AddCamera("Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // A disabled camera loses its claim in spite of the tag, and the first enabled one takes over.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    // Deactivating the object rules its camera out just as disabling the component does.
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
}

}  // namespace
}  // namespace eq
