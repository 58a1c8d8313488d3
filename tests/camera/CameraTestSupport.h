#pragma once
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "camera/CameraComponents.h"
#include "camera/CameraManager.h"
#include "camera/GameplayCamera.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/EngineComponents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Screen.h"
#include "support/CallLog.h"

namespace camera_test {

// A character container 10 m along the track with a rig under it (a camera with its shake and blur
// on a child, as in the game's scene) and a character at the container's origin, on a 750x1334
// screen. The cohort's camera: 5 m up and 8 m behind, pitched 20 degrees, 60 to 70 degrees of view,
// sideways damping 0.1 s, vertical 0.2 s, bumpers 1 m either side. Frames are one physics step.
class CameraRigFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static inline const glm::vec3 kOffset{0, 5, -8};

    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterCameraComponents();
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        resources.Write("Settings/CohortSettings.json", "{}");
        resources.Write("Settings/GameSettings.json", R"({"clippingPlaneAndroid": 250})");
        CohortDesign cohort;
        CameraDesign design;
        CameraMovementAndResInfo& core = design.cameraCoreInfo;
        core.initialCameraOffset = kOffset;
        core.cameraRotation = {20, 0, 0};
        core.iphone6Fov = 60;
        core.iphoneXFov = 70;
        core.xDamping = 0.1f;
        core.yDamping = 0.2f;
        core.m3SideBumbers = 1;
        design.blurSettings = {.blurShowTime = 0.4f, .blurHideTime = 0.2f, .blurMaxValue = 3};
        cohort.cameraDesign = design;
        DesignData::CohortSettings().loadedCohort = std::move(cohort);
        eq::Screen::SetSize(750, 1334);

        container = context.scene.CreateGameObject("CharacterContainer")->transform();
        container->SetPosition({0, 1, 10});
        eq::GameObject* rig = context.scene.CreateGameObject("CameraRig", container);
        eq::GameObject* lens = context.scene.CreateGameObject("MainCamera", rig->transform());
        camera = lens->AddComponent<eq::Camera>();
        shake = lens->AddComponent<eq::CameraShake>();
        blur = lens->AddComponent<eq::Blur>();
        blur->SetEnabled(false);
        manager = rig->AddComponent<CameraManager>();
        character = context.scene.CreateGameObject("Character", container)->transform();
        LoadCohort();
    }
    void TearDown() override {
        eq::Screen::SetSize(540, 960);
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }

    static CameraDesign& design() { return *DesignData::LoadedCohort()->cameraDesign; }

    // As a cohort load and a level load do it.
    void LoadCohort() {
        manager->OnCohortLoaded();
        manager->AttachCamera(character);
    }
    void Steps(int count) { context.Frames(count, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
    eq::Transform* lens() const { return camera->transform(); }

    eq::test::TempResources resources;
    eq::test::SceneContext context;
    eq::Transform* container = nullptr;
    eq::Transform* character = nullptr;
    eq::Camera* camera = nullptr;
    eq::CameraShake* shake = nullptr;
    eq::Blur* blur = nullptr;
    CameraManager* manager = nullptr;
};

// A move over one second, linear unless a curve is given.
inline CameraIncrementAnim Move(glm::vec3 position, glm::vec3 rotation, float delay,
                                eq::AnimationCurve curve = eq::AnimationCurve::Linear(0, 0, 1, 1)) {
    CameraIncrementAnim move;
    move.enableAnim = true;
    move.animDelay = delay;
    move.animTime = 1;
    move.animCurve = std::move(curve);
    move.incrementPosition = position;
    move.incrementRotation = rotation;
    return move;
}

}  // namespace camera_test
