#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "camera/CameraComponents.h"
#include "camera/CameraManager.h"
#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/TweenTicker.h"
#include "engine/prefs/PlayerPrefs.h"
#include "helpers/HelperComponents.h"
#include "interactables/InteractableComponents.h"
#include "level/LevelComponents.h"
#include "level/LevelManager.h"
#include "player/Character.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "pole/PoleComponents.h"

namespace player_test {

// A character on layer 8 (out of its own rays): a body of mass 2 without gravity, a visual node that
// bends and holds one ragdoll bone, and a pole holder 1.5 m up whose capsule runs along x.
inline constexpr const char* kCharacterJson = R"({
    "layer": 8,
    "components": [
        {"type": "Rigidbody", "mass": 2, "useGravity": false,
         "constraints": {"freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true}},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "Animator"},
        {"type": "Character", "lerpPosition": "Visual", "characterVisual": "Visual",
         "poleVisualContainer": "PoleHolder/PoleContainer", "poleCollider": "PoleHolder"}],
    "children": [
        {"name": "Visual", "layer": 8, "components": [{"type": "LerpPosition"}], "children": [
            {"name": "Ragdoll", "layer": 8, "children": [
                {"name": "Bone", "layer": 8, "position": [0, 1, 0], "components": [
                    {"type": "Rigidbody", "useGravity": false},
                    {"type": "SphereCollider", "radius": 0.2}]}]}]},
        {"name": "PoleHolder", "layer": 8, "position": [0, 1.5, 0],
         "components": [{"type": "CapsuleCollider", "direction": 0, "radius": 0.05, "height": 1}],
         "children": [{"name": "PoleContainer", "layer": 8}]}]})";

inline constexpr const char* kPoleJson = R"({
    "components": [
        {"type": "MeshRenderer", "materials": [{"name": "TestPole", "color": "#FF0000"}]},
        {"type": "PoleVisual", "widthResolution": 10, "thickness": 0.05}]})";

// Counts the sends of an event for as long as it lives.
class SendCount {
public:
    explicit SendCount(eq::Event<>& event) : event_(event) {
        event_.Add(this, 0, [this] { ++count; });
    }
    ~SendCount() { event_.Remove(this, 0); }
    SendCount(const SendCount&) = delete;
    SendCount& operator=(const SendCount&) = delete;

    int count = 0;

private:
    eq::Event<>& event_;
};

inline GameStateEvents& StateEvents() {
    return ActionsController::Instance()->gameStateEvents();
}
inline GamePlayEvents& PlayEvents() {
    return ActionsController::Instance()->gameplayEvents();
}

// Private resources with the character ("Characters/Runner", the store's "Runner") and its pole, a
// scene with physics at one step per frame and the game's tweens, a player controller for the play
// state, a level manager with an empty level, and a cohort whose character values the tests read.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float kMass = 2;
    static constexpr float kPoleSize = 2;

    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterHelperComponents();
        RegisterPoleComponents();
        RegisterLevelComponents();
        RegisterCameraComponents();
        RegisterInteractableComponents();
        RegisterPlayerComponents();
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        resources.Write("Settings/CohortSettings.json", "{}");
        resources.Write(
            "Settings/StoreSettings.json",
            R"({"storePrimary": [{"characterName": "Runner", "characterPrefab": "Characters/Runner"}]})");
        resources.Write("Characters/Runner.json", kCharacterJson);
        resources.Write("Poles/Test.json", kPoleJson);

        CohortDesign cohort;
        cohort.playerEffects.defaultCharacter = "Runner";
        cohort.gameplay.playerStartScale = {1, 1, 1};
        cohort.scoring.scoringMaxLevelMultiplier = 1;  // a score counts as given
        ProtoInfos& proto = cohort.protoVariables;
        proto.playerLevels = 3;
        proto.poleStartSize = kPoleSize;
        proto.minJumpForce = 100;
        proto.maxJumpForce = 300;
        proto.bendDurationMin = 0.4f;
        proto.bendDurationMax = 0.6f;
        proto.bendCharacterOffsetMin = {0, -0.2f, 0};
        proto.bendCharacterOffsetMax = {0, -0.4f, 0};
        proto.bendCurve = eq::AnimationCurve::Linear(0, 0, 1, 1);
        proto.poleVisual = "Poles/Test";
        proto.diveOffset = -0.15f;
        proto.diveForce = 60;
        proto.landDuration = 0.04f;
        proto.landJumpFreezeDelay = 0.2f;
        DesignData::CohortSettings().loadedCohort = std::move(cohort);

        context.loop.AddSystem(&tweens);
        // The controller finds its camera rig at creation.
        eq::GameObject* player = context.scene.CreateGameObject("Player");
        cameraRig =
            context.scene.CreateGameObject("CameraRig", player->transform())->AddComponent<CameraManager>();
        controller = player->AddComponent<PlayerController>();
        levelManager = context.scene.CreateGameObject("Game")->AddComponent<LevelManager>();
        levelManager->CreateLevel();
    }
    void TearDown() override {
        eq::TweenRunner::Instance()->KillAll();
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }

    static CohortDesign& cohort() { return *DesignData::LoadedCohort(); }
    static ProtoInfos& proto() { return cohort().protoVariables; }

    void Play() { controller->state = PlayerState::Playing; }

    // The character template (at the origin without a parent), through its first frame, which makes
    // the pole.
    Character* MakeCharacter(eq::Transform* parent = nullptr) {
        const eq::Template* source = eq::Resources::Load<eq::Template>("Characters/Runner");
        EXPECT_NE(source, nullptr);
        Character* made = source ? eq::Instantiate<Character>(*source, parent) : nullptr;
        EXPECT_NE(made, nullptr);
        context.Steps(1);
        return made;
    }

    // A static trigger box with that tag (and name), kept until ClearVolumes.
    eq::GameObject* Volume(const std::string& tag, const glm::vec3& position, const glm::vec3& size) {
        eq::GameObject* box = context.Box(tag, position, size);
        box->SetTag(tag);
        box->GetComponent<eq::BoxCollider>()->SetIsTrigger(true);
        volumes.emplace_back(box);
        return box;
    }
    void ClearVolumes() {
        for (const eq::Ref<eq::GameObject>& volume : volumes)
            if (volume) context.scene.Destroy(volume.get());
        volumes.clear();
    }

    eq::test::TempResources resources;
    eq::TweenTicker tweens;  // outlives the loop that runs it
    eq::test::PhysicsContext context;
    std::vector<eq::Ref<eq::GameObject>> volumes;
    CameraManager* cameraRig = nullptr;
    PlayerController* controller = nullptr;
    LevelManager* levelManager = nullptr;
};

}  // namespace player_test
