#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ObjectReferences.h"
#include "engine/assets/ObjectTreeJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameManager.h"
#include "interactables/AnimationTrigger.h"
#include "interactables/CameraAdjustTrigger.h"
#include "interactables/CoinObject.h"
#include "interactables/FinishBox.h"
#include "interactables/LevelUpObject.h"
#include "interactables/ParticlesTrigger.h"
#include "interactables/PlayAnimOnHit.h"
#include "level/IInteractObject.h"
#include "level/Layer.h"
#include "level/LayerPool.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "pole/Rail.h"
#include "scenario/GameRun.h"

namespace {

// Takes what level objects give without a character in the scene.
class StandInCharacter : public IInteractingCharacter {
public:
    void IncrementPoleSize(float _size) override { pole += _size; }
    int PlayerLevel() const override { return level; }
    void SetPlayerLevel(int _level) override { level = _level; }
    eq::Transform* CharacterTransform() const override { return nullptr; }
    float pole = 0;
    int level = 1;
};

// Every template shipped in Layers/, parts left out.
std::vector<std::string> ShippedLayers() {
    std::vector<std::string> layers;
    for (const auto& entry : std::filesystem::directory_iterator(EQ_SOURCE_ASSETS "/Resources/Layers"))
        if (entry.path().extension() == ".json") layers.push_back("Layers/" + entry.path().stem().string());
    return layers;
}

// Everything the character could do to a layer as it runs through: every coin collected, every
// pick-up, gate and switch interacted with, rails pushed out, clips and effects played, decorations hit.
void PlayThrough(eq::GameObject& root, IInteractingCharacter& character) {
    for (CoinObject* coin : root.GetComponentsInChildren<CoinObject>()) coin->Collect();
    for (IInteractObject* object : root.GetComponentsInChildren<IInteractObject>()) {
        object->OnInteract();
        object->OnInteract(character);
    }
    for (Rail* rail : root.GetComponentsInChildren<Rail>()) rail->Enlarge();
    for (eq::Animation* animation : root.GetComponentsInChildren<eq::Animation>())
        if (!animation->isPlaying() && animation->defaultClip()) animation->Play();
    for (eq::ParticleSystem* effect : root.GetComponentsInChildren<eq::ParticleSystem>()) effect->Play();
    for (PlayAnimOnHit* decoration : root.GetComponentsInChildren<PlayAnimOnHit>()) decoration->DestroyMe();
}

// When both are a T, the part of its state `read` gives is the same.
template <class T, class Read>
void ExpectSame(eq::Component* reused, eq::Component* fresh, Read read) {
    const T* a = dynamic_cast<const T*>(reused);
    const T* b = dynamic_cast<const T*>(fresh);
    if (a && b) {
        EXPECT_EQ(read(*a), read(*b)) << typeid(T).name();
    }
}

// Parts a skin replaced leave at the end of the frame the layer was built in.
std::vector<const eq::GameObject*> LiveChildren(const eq::Transform& parent) {
    std::vector<const eq::GameObject*> live;
    for (const eq::Transform* child : parent.children())
        if (!child->gameObject()->IsDestroyed()) live.push_back(child->gameObject());
    return live;
}

// Walks two trees side by side and fails on the first difference in what play changes: objects,
// switches, local poses, and the state of the components that keep some of their own.
void ExpectSameState(const eq::GameObject& reused, const eq::GameObject& fresh, const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_EQ(reused.name(), fresh.name());
    EXPECT_EQ(reused.activeSelf(), fresh.activeSelf());
    EXPECT_EQ(reused.activeInHierarchy(), fresh.activeInHierarchy());
    const eq::Transform& a = *reused.transform();
    const eq::Transform& b = *fresh.transform();
    EXPECT_EQ(a.position(), b.position());
    EXPECT_EQ(a.localRotation(), b.localRotation());
    EXPECT_EQ(a.localScale(), b.localScale());
    ASSERT_EQ(reused.components().size(), fresh.components().size());
    for (std::size_t i = 0; i < reused.components().size(); ++i) {
        eq::Component* x = reused.components()[i].get();
        eq::Component* y = fresh.components()[i].get();
        EXPECT_EQ(x->enabled(), y->enabled());
        ExpectSame<CoinObject>(x, y, [](const CoinObject& c) { return c.didCollect; });
        ExpectSame<eq::Animation>(x, y, [](const eq::Animation& c) { return c.isPlaying(); });
        ExpectSame<eq::ParticleSystem>(x, y, [](const eq::ParticleSystem& c) { return c.isPlaying(); });
        ExpectSame<eq::ParticleSystem>(x, y, [](const eq::ParticleSystem& c) { return c.particleCount(); });
        ExpectSame<Rail>(x, y, [](const Rail& c) { return c.bended; });
        ExpectSame<Rail>(x, y, [](const Rail& c) { return c.particles.size(); });
        ExpectSame<AnimationTrigger>(x, y, [](const AnimationTrigger& c) { return c.didTrigger; });
        ExpectSame<ParticlesTrigger>(x, y, [](const ParticlesTrigger& c) { return c.didTrigger; });
        ExpectSame<CameraAdjustTrigger>(x, y, [](const CameraAdjustTrigger& c) { return c.didInteract; });
        ExpectSame<LevelUpObject>(x, y, [](const LevelUpObject& c) { return c.didInteract; });
        ExpectSame<FinishBox>(x, y, [](const FinishBox& c) { return c.didInteract; });
    }
    const std::vector<const eq::GameObject*> left = LiveChildren(a), right = LiveChildren(b);
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        ExpectSameState(*left[i], *right[i], path + "/" + left[i]->name());
}

nlohmann::json Reflected(const eq::GameObject& root) {
    eq::ObjectPaths paths(*root.transform());
    return eq::WriteObjectTree(root, paths);
}

// Every shipped layer, played through (coins collected, pick-ups taken, switches thrown, rails bent,
// decorations hit), handed back and taken again: it is the same layer, and it comes back as a layer
// built afresh from the template at the same place is: the same reflected fields, the same objects
// switched on, poses, coins and pick-ups back, clips and effects at their start. Both then run alike.
TEST(LayerReuseTest, APlayedLayerTakenAgainIsAsAFreshOneAndRunsAsOne) {
    GameRun game;
    game.RunTo(30);
    eq::Transform* level = LevelManager::Instance()->LevelTransform();
    ASSERT_NE(level, nullptr);
    int coinsPaid = 0;
    ActionsController::Instance()->gameplayEvents().onPlayerHitCoin.Add(
        &coinsPaid, 0, [&coinsPaid](eq::Transform*, bool, bool) { ++coinsPaid; });
    StandInCharacter character;
    const glm::vec3 place(40, 0, -200);  // off the track the main page shows
    for (const std::string& path : ShippedLayers()) {
        SCOPED_TRACE(path);
        LayerPool pool;
        LayerPool freshBuilds;
        Layer* played = pool.Take(path, *level);
        ASSERT_NE(played, nullptr);
        played->transform()->SetPosition(place);
        game.Frames(2);
        const int coins =
            static_cast<int>(played->gameObject()->GetComponentsInChildren<CoinObject>().size());
        coinsPaid = 0;
        PlayThrough(*played->gameObject(), character);
        EXPECT_EQ(coinsPaid, coins);
        game.Frames(90);  // the coins' pops run out and switch them off
        pool.Give(*played);
        EXPECT_EQ(pool.kept(), 1);

        Layer* reused = pool.Take(path, *level);
        EXPECT_EQ(reused, played) << "the kept layer, not a new build";
        EXPECT_EQ(pool.builtInPlay(), 1) << "only the first";
        reused->transform()->SetPosition(place);
        reused->gameObject()->SetActive(true);
        Layer* fresh = freshBuilds.Take(path, *level);
        ASSERT_NE(fresh, nullptr);
        fresh->transform()->SetPosition(place);
        EXPECT_EQ(
            nlohmann::json::diff(Reflected(*fresh->gameObject()), Reflected(*reused->gameObject())).dump(),
            "[]")
            << "reflected fields that differ, as a patch from the fresh layer";
        ExpectSameState(*reused->gameObject(), *fresh->gameObject(), path);

        game.Frames(20);
        ExpectSameState(*reused->gameObject(), *fresh->gameObject(), path + " 20 frames on");
        coinsPaid = 0;
        for (CoinObject* coin : reused->gameObject()->GetComponentsInChildren<CoinObject>()) coin->Collect();
        EXPECT_EQ(coinsPaid, coins) << "its coins pay again";
        reused->scene()->Destroy(reused->gameObject());
        fresh->scene()->Destroy(fresh->gameObject());
        if (HasFailure()) break;
    }
    ActionsController::Instance()->gameplayEvents().onPlayerHitCoin.Remove(&coinsPaid, 0);
}

// A level whose score gate comes round again after its first one has gone behind: the second gate is
// the first one put back, and the running character scores at both, as at two gates built apart.
TEST(LayerReuseTest, ARunnerScoresAtAGateTakenAgainAsAtTheFirst) {
    GameRun game;
    game.RunTo(40);
    CohortDesign* cohort = DesignData::LoadedCohort();
    ASSERT_TRUE(cohort && cohort->levelDesign);
    cohort->levelDesign->frontLayerNumber = 2;
    cohort->levelDesign->backLayerNumber = 0;
    cohort->levelDesign->customLevels = {
        CustomLevel{.levelIndex = 1,
                    .layers = {"Layers/ScoreGate", "Layers/Floor", "Layers/Floor", "Layers/Floor",
                               "Layers/Floor", "Layers/ScoreGate", "Layers/Floor"}}};
    SavedData::Instance()->SetCurrentLevelIndex(0);
    GameManager::Instance()->LoadLevel();
    game.Play("10 down 270 700\n11 up 270 700\n");
    int gates = 0;
    ActionsController::Instance()->gameplayEvents().onPlayerScore.Add(&gates, 0, [&gates](int _score) {
        if (_score == 2) ++gates;
    });
    const Level* level = LevelManager::Instance()->LevelTransform()->gameObject()->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    // Each time a gate joins the track.
    std::vector<const Layer*> gateLayers;
    std::vector<const Layer*> track;
    for (int frame = 0; frame < 1500 && !level->finishLayer; ++frame) {
        std::vector<const Layer*> now;
        for (const eq::Ref<Layer>& layer : level->instLayers) now.push_back(layer.get());
        for (const Layer* layer : now)
            if (layer->gameObject()->name() == "ScoreGate" &&
                std::find(track.begin(), track.end(), layer) == track.end())
                gateLayers.push_back(layer);
        track = now;
        game.Frames(1);
    }
    game.Frames(240);
    ActionsController::Instance()->gameplayEvents().onPlayerScore.Remove(&gates, 0);
    ASSERT_EQ(gateLayers.size(), 2u) << "the gate streamed in twice";
    EXPECT_EQ(gateLayers[0], gateLayers[1]) << "the second time from the pool";
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::Playing) << "still running";
    EXPECT_EQ(gates, 2) << "a score at each";
}

}  // namespace
