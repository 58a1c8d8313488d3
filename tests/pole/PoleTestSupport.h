#pragma once
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/platform/EngineComponents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelManager.h"
#include "pole/IPoleCarrier.h"
#include "pole/PoleComponents.h"
#include "pole/PoleVisualBase.h"

namespace pole_test {

// Records what a rail asks of the pole's carrier.
class CarrierLog final : public IPoleCarrier {
public:
    void IncrementPoleSize(float _size) override { increments.push_back(_size); }
    std::vector<float> increments;
};

// Runs a call in every physics step, as the character's contact handlers do.
class EveryStep : public eq::Component {
public:
    std::function<void()> call;
    void FixedUpdate() override {
        if (call) call();
    }
};

// Private resources, a scene with physics at one step per frame, a level manager with an empty level,
// and a default cohort whose pole values a test may change.
class PoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterPoleComponents();
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        resources.Write("Settings/CohortSettings.json", "{}");
        DesignData::CohortSettings().loadedCohort = CohortDesign{};
        levelManager = context.scene.CreateGameObject("Game")->AddComponent<LevelManager>();
        levelManager->CreateLevel();
    }
    void TearDown() override {
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }

    ProtoInfos& proto() { return DesignData::LoadedCohort()->protoVariables; }

    // A pole of the given kind on its own object with a renderer, initialised at `size`.
    template <class Pole>
    Pole* MakePole(float size, int widthResolution = 10, eq::Transform* character = nullptr) {
        eq::GameObject* object = context.scene.CreateGameObject("Pole");
        object->AddComponent<eq::MeshRenderer>();
        auto* pole = object->AddComponent<Pole>();
        pole->widthResolution = widthResolution;
        pole->Init(character, size);
        return pole;
    }

    static std::vector<float> Heights(const PoleVisualBase& pole) {
        std::vector<float> heights;
        for (const PointSetting& point : pole.pointSettings) heights.push_back(point.Position.y);
        return heights;
    }

    eq::test::TempResources resources;
    eq::test::PhysicsContext context;
    LevelManager* levelManager = nullptr;
};

}  // namespace pole_test
