/*
 * Drives a CameraManager through loads, resizes, shakes, blurs and skin changes, and reads the
 * results from the components on its rig. The fixture has already loaded a cohort and attached the
 * character when a test body starts, so each test changes one input and then advances fixed 0.02 s
 * frames. Design values are edited in the loaded cohort itself, and a camera type takes effect
 * through another load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "CameraTestSupport.h"

namespace {

using camera_test::CameraRigFixture;

using CameraManagerTest = CameraRigFixture;

TEST_F(CameraManagerTest, TheCohortsCameraTypeChoosesTheFollowAndALoadReplacesIt) {
    EXPECT_NE(dynamic_cast<M1Camera*>(manager->gameplayCamera.get()), nullptr);
    EXPECT_EQ(lens()->gameObject(), manager->gameplayCamera->gameObject());
    EXPECT_FLOAT_EQ(camera->farClipPlane, 250);

    // The single component counted below shows that the earlier follow has left the camera's
    // object, and is not merely forgotten by the manager.
    DesignData::LoadedCohort()->mechanics.movementInfo.cameraType = CameraType::Bumpers;
    LoadCohort();
    Steps(1);
    EXPECT_NE(dynamic_cast<M3Camera*>(manager->gameplayCamera.get()), nullptr);
    EXPECT_EQ(lens()->gameObject()->GetComponents<GameplayCamera>().size(), 1u);
}

TEST_F(CameraManagerTest, AWindowThatChangesSizeRefitsTheViewAtTheNextFrame) {
    struct Case {
        bool orthographic;
        float tall, wide;  // at 1125x2436, then at 768x1024
    };
    // The orthographic size keeps the width of 750: 750 * 2436 / 1125 = 1624, and 1624 / 65 / 2 =
    // 12.49. The wider 768x1024 keeps the height of 1334 instead, which gives 10.26.
    const Case cases[] = {{false, 70.068f, 60}, {true, 1624 / 65.0f * 0.5f, 1334 / 65.0f * 0.5f}};
    for (const Case& c : cases) {
        eq::Screen::SetSize(750, 1334);
        camera->orthographic = c.orthographic;
        // Changing the projection is not a change of size, so the baseline is fitted by a direct
        // call. The two resizes below rely on the next frame alone.
        manager->RecalculateCameraFov();
        const auto fit = [&] { return c.orthographic ? camera->orthographicSize : manager->FOV(); };
        EXPECT_NEAR(fit(), c.orthographic ? 1334 / 65.0f * 0.5f : 60, 1e-3f);

        eq::Screen::SetSize(1125, 2436);
        Steps(1);
        EXPECT_NEAR(fit(), c.tall, 1e-3f) << "orthographic " << c.orthographic;
        eq::Screen::SetSize(768, 1024);
        Steps(1);
        EXPECT_NEAR(fit(), c.wide, 1e-3f) << "orthographic " << c.orthographic;
    }
    // The follow starts a level from the last perspective fit.
    EXPECT_NEAR(manager->OrigFov(), 60, 1e-3f);
}

TEST_F(CameraManagerTest, BothShakesSwayOnlyTheProjectionForTwoSwingsAndTheBigOneFurther) {
    design().cameraShakeInfo.smallShake = {{0.05f, 0.05f, 0.05f}, {0.3f, 0.3f, 0.3f}, 40};
    design().cameraShakeInfo.bigShake = {{0.2f, 0.2f, 0.2f}, {1.2f, 1.2f, 1.2f}, 40};
    Steps(60);  // settled behind the character
    const glm::vec3 still = lens()->position();
    float sway[2] = {0, 0};
    for (const CameraShakeType type : {CameraShakeType::Small, CameraShakeType::Big}) {
        // The enum value is the index, so Small must convert to 0 and Big to 1.
        float& most = sway[static_cast<int>(type)];
        bool drawnShaken = false;
        manager->ShakeCamera(type);
        // Two full swings at 40 rad/s take 0.31 s.
        for (int frame = 0; frame < 15; ++frame) {
            Steps(1);
            // Column 3 of the offset matrix holds its translation.
            most = std::max(most, glm::length(glm::vec3(shake->CurrentOffset()[3])));
            drawnShaken = drawnShaken || camera->shakenProjectionMatrix() != camera->projectionMatrix();
            EXPECT_EQ(lens()->position(), still);
        }
        EXPECT_TRUE(drawnShaken);
        // The 15 frames above cover 0.30 s, still inside the 0.31 s shake; two more reach 0.34 s,
        // past its end.
        Steps(2);
        EXPECT_FALSE(shake->isShaking());
    }
    EXPECT_GT(sway[0], 0.0f);
    EXPECT_GT(sway[1], 2 * sway[0]);
}

TEST_F(CameraManagerTest, ABlurStoppedWhileFadingInFadesOutFromFullStrengthThenSwitchesOff) {
    manager->StartBlur();
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->iterations, 2);
    Seconds(0.2f);
    EXPECT_NEAR(blur->strength, 1.5f, 0.1f) << "half of the 0.4 s fade-in";

    // The first fade-out frame gives 3 * (1 - 0.1) = 2.7. Fading on from the current 1.5 would
    // give 1.35.
    manager->StopBlur();
    Steps(1);
    EXPECT_NEAR(blur->strength, 3 * (1 - 0.02f / 0.2f), 1e-3f) << "from full strength at once";
    Seconds(0.2f);
    EXPECT_EQ(manager->blurState, BlurState::None);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(blur->iterations, 0);
}

TEST_F(CameraManagerTest, TheDebugSkinClearsToTheSavedColourOrWhiteAndTheNormalSkinToTheSky) {
    struct Case {
        std::string saved;
        glm::vec4 clear;
    };
    // In the four-digit form each digit is doubled, so 8 becomes 0x88 = 136 and alpha 136 / 255 =
    // 0.53. Five digits match no form and give white.
    const Case cases[] = {{"#FF0000", {1, 0, 0, 1}},
                          {"#0F08", {0, 1, 0, 0x88 / 255.0f}},
                          {"", glm::vec4(1)},
                          {"#12345", glm::vec4(1)}};
    for (const Case& c : cases) {
        SavedData::Instance()->debugCameraHexColor = c.saved;
        manager->SetDebugSkin();
        EXPECT_EQ(camera->clearFlags, eq::CameraClearFlags::SolidColor);
        EXPECT_EQ(camera->backgroundColor, c.clear) << '"' << c.saved << '"';
        manager->SetNormalSkin();
        EXPECT_EQ(camera->clearFlags, eq::CameraClearFlags::Skybox);
    }
}

}  // namespace
