#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EngineComponents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interactables/InteractableComponents.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelComponents.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/SplinePath.h"
#include "pole/PoleComponents.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNotOnTheGroundRay = 8;  // the layer the ground ray leaves out

// Stands in for the character until it exists: runs along the layers as they were laid out, from
// each layer's origin to its end point, at a fixed speed and 0.5 above the track, and casts the
// ground ray down from 0.5 above itself, reporting the layer it hits as the ground check will.
class TrackRunner : public eq::Component {
public:
    float speed = 10;
    float groundCheckerDistance = 1.2f;
    bool ranOutOfTrack = false;
    std::vector<std::string> touched;

    // Starts over at the start of this level.
    void Follow(Level* _level) {
        level = _level;
        current_.reset();
        touching_.reset();
        progress_ = 0;
        touched.clear();
        ranOutOfTrack = false;
    }
    bool atFinish() const { return current_ && current_->layerCreationType == LayerCreationType::Finish; }

    void Update() override {
        if (ranOutOfTrack || !level || level->instLayers.empty()) return;
        if (!current_) current_ = level->instLayers.front();
        progress_ += speed * eq::Time::deltaTime();
        while (progress_ >= SegmentLength(*current_)) {
            progress_ -= SegmentLength(*current_);
            Layer* next = After(current_.get());
            if (!next) {
                ranOutOfTrack = current_->layerCreationType != LayerCreationType::Finish;
                progress_ = SegmentLength(*current_);
                break;
            }
            current_ = next;
        }
        const glm::vec3 from = current_->transform()->position();
        const glm::vec3 to = current_->endPoint->position();
        const float length = std::max(SegmentLength(*current_), 1e-3f);
        transform()->SetPosition(from + (to - from) * (progress_ / length) + glm::vec3(0, 0.5f, 0));
        CheckGround();
    }

private:
    static float SegmentLength(const Layer& layer) {
        return glm::distance(layer.transform()->position(), layer.endPoint->position());
    }
    Layer* After(const Layer* layer) const {
        for (std::size_t i = 0; i + 1 < level->instLayers.size(); ++i)
            if (level->instLayers[i].get() == layer) return level->instLayers[i + 1].get();
        return nullptr;
    }
    void CheckGround() {
        const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene());
        const auto hit =
            world->Raycast(transform()->position() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, groundCheckerDistance,
                           ~eq::LayerBit(kNotOnTheGroundRay), eq::QueryTriggers::Ignore);
        if (!hit) return;
        Layer* layer = hit->collider->gameObject()->GetComponentInParent<Layer>();
        if (!layer || layer == touching_.get()) return;
        touching_ = layer;
        touched.push_back(layer->gameObject()->name());
        layer->OnTouchedByGroundCheck(transform());
    }

    Level* level = nullptr;
    eq::Ref<Layer> current_;
    eq::Ref<Layer> touching_;
    float progress_ = 0;
};

// The shipped design data and layer templates, a level manager in a scene with physics, and the
// runner, over one level of a cohort.
class LevelStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        eq::Time::Reset();
        eq::RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterPoleComponents();
        RegisterInteractableComponents();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Random::InitState(5);
        physics = std::make_unique<eq::PhysicsWorld>(loop);
        manager = scene.CreateGameObject("GameManager")->AddComponent<LevelManager>();
        runner = scene.CreateGameObject("Character")->AddComponent<TrackRunner>();
    }
    void TearDown() override {
        physics.reset();
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
        eq::Time::Reset();
    }

    void LoadCohort(const char* name) {
        eq::Log::SetEnabled(false);  // the cohort choice reports itself
        DesignData::CohortSettings().LoadCohort(name);
        eq::Log::SetEnabled(true);
        ASSERT_TRUE(DesignData::LoadedCohort()->levelDesign);
    }

    // Runs the level to its end, checking after every frame that the front and back rules hold.
    void RunLevel(int levelIndex) {
        SavedData::Instance()->SetCurrentLevelIndex(levelIndex);
        manager->LoadLevel(false);
        Level& level = *manager->level();
        const LevelDesign& design = *DesignData::LoadedCohort()->levelDesign;
        const int front = design.frontLayerNumber, back = design.backLayerNumber;
        loop.RunFrames(1, kFrame);  // the previous level leaves; physics takes the new one in
        runner->Follow(&level);
        manager->StartLevel();

        std::vector<std::string> created;
        std::set<eq::InstanceId> seen;  // addresses of destroyed layers come back for new ones
        const auto noteCreated = [&] {
            for (const auto& layer : level.instLayers)
                if (seen.insert(layer->GetInstanceID()).second)
                    created.push_back(layer->gameObject()->name());
        };
        noteCreated();
        for (int frame = 0; frame < 60 * 120 && !runner->atFinish(); ++frame) {
            loop.RunFrames(1, kFrame);
            noteCreated();
            ASSERT_FALSE(runner->ranOutOfTrack)
                << "frame " << frame << ": no layer beyond " << created.back();
            ASSERT_LE(static_cast<int>(level.instLayers.size()), back + 1 + front + 1) << "frame " << frame;
        }
        ASSERT_TRUE(runner->atFinish()) << "the runner never reached the finish";

        // Every layer of the distribution came once, in order, between the start and the finish.
        std::vector<std::string> expected{level.startLayerPrefab};
        for (const std::string& path : level.layerDistribution.layerDist()) expected.push_back(path);
        expected.push_back(level.finishLayerPrefab);
        for (std::string& path : expected) path = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(created, expected);
        EXPECT_GE(runner->touched.size(), expected.size() - 1) << "the ground ray missed a layer's floor";
        EXPECT_FALSE(level.didLevelStart);
        // Layers behind were let go as the runner went on.
        EXPECT_LE(static_cast<int>(level.instLayers.size()), back + 1 + front + 1);
    }

    eq::Scene scene;
    eq::GameLoop loop{scene};
    std::unique_ptr<eq::PhysicsWorld> physics;
    LevelManager* manager = nullptr;
    TrackRunner* runner = nullptr;
};

TEST_F(LevelStreamingTest, TheMainCohortStreamsItsLevelsFromStartToFinish) {
    LoadCohort("Main");
    runner->groundCheckerDistance = DesignData::LoadedCohort()->gameplay.groundCheckerDistance;
    // A tutorial custom level, a boss level, random levels with corners, the endless tail.
    for (const int levelIndex : {0, 4, 7, 15, 60}) {
        SCOPED_TRACE("level index " + std::to_string(levelIndex));
        RunLevel(levelIndex);
        if (HasFatalFailure()) return;
        EXPECT_EQ(manager->loadedLevelInfo->isBossLevel, levelIndex == 4);
        EXPECT_EQ(manager->level()->startLayerPrefab, levelIndex == 4 ? "Layers/BossStart" : "Layers/Start");
        EXPECT_NE(manager->loadedEnvironmentSkin(), nullptr);
    }
}

TEST_F(LevelStreamingTest, TheSplineCohortGetsAPathAsLongAsTheLevel) {
    LoadCohort("SplinePath");
    RunLevel(5);
    if (HasFatalFailure()) return;
    const SplinePath* path = manager->loadedLevelInfo->levelSpline.get();
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->spline.Length(), manager->WorldLength(), 1e-2f);
}

}  // namespace
