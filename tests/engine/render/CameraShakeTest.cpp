/*
 * Steps a scene frame by frame and measures how far CameraShake moves the projection, when it ends
 * and what time scaling or disabling does to it.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "support/CallLog.h"

namespace eq {
namespace {

float Displacement(const glm::mat4& offset) {
    // glm matrices are stored by column, so index 3 is the translation.
    return glm::length(glm::vec3(offset[3]));
}

class CameraShakeTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject* object = context.scene.CreateGameObject("Camera");
        camera = object->AddComponent<Camera>();
        shake = object->AddComponent<CameraShake>();
        parameters.numberOfShakes = 2;
        parameters.shakeAmount = {1, 1, 0};
        parameters.rotationAmount = {0, 0, 0};
        parameters.distance = 0.2f;
        parameters.speed = 20;  // one shake lasts 2 pi / 20 s, about 19 frames
        parameters.decay = 0.5f;
    }
    // The largest displacement during the next `frames` frames.
    float Peak(int frames) {
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            context.Frames(1);
            peak = std::max(peak, Displacement(shake->CurrentOffset()));
        }
        return peak;
    }
    test::SceneContext context;
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    ShakeParameters parameters;
};

TEST_F(CameraShakeTest, ShakesTheProjectionThenSettlesAndLeavesTheTransformAlone) {
    const glm::vec3 position = camera->transform()->position();
    shake->Shake(parameters);
    const float first = Peak(19);
    const float second = Peak(19);
    // The amount (1, 1, 0) has length 1.414; times the distance 0.2 that gives a peak of about
    // 0.283, and 0.141 for the second shake. The tolerance allows for peaks that fall between
    // frames.
    EXPECT_NEAR(first, 0.2f * std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(second, first * 0.5f, 0.02f);  // decayed by half
    // Two shakes last about 37.7 frames, so these extra frames go past the end.
    Peak(5);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(Peak(5), 0);
    EXPECT_EQ(camera->transform()->position(), position);
}

TEST_F(CameraShakeTest, TimeScaleSlowsAScaledShakeOnly) {
    Time::SetTimeScale(0);
    shake->Shake(parameters);
    context.Frames(60);
    EXPECT_TRUE(shake->isShaking());
    parameters.multiplyByTimeScale = false;
    shake->Shake(parameters);
    // Two unscaled shakes take about 0.63 s and end within these 60 frames. The earlier shake,
    // frozen by the zero time scale, must not keep isShaking() true.
    context.Frames(60);
    EXPECT_FALSE(shake->isShaking());
    // The time scale is global and would otherwise slow later tests.
    Time::SetTimeScale(1);
}

TEST_F(CameraShakeTest, DisablingStopsAtOnce) {
    shake->Shake(parameters);
    context.Frames(3);
    shake->SetEnabled(false);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(camera->shakenProjectionMatrix(), camera->projectionMatrix());
}

}  // namespace
}  // namespace eq
