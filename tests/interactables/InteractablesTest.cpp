/*
 * Tests what level objects do when the character runs into them, in a scene with physics. Some
 * tests call the interaction methods directly; the coin, decoration and finish tests place a
 * runner on the object and let physics steps bring the contact about. Effects on the character
 * land in a fake that records them, while scores, camera moves, coins and wins arrive through
 * event listeners that store them in the fixture. The fixture's play state decides whether the
 * bound player side counts as playing, so a test sets it before the contact happens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "design/CameraDesign.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/ParticleSystem.h"
#include "interactables/AnimationTrigger.h"
#include "interactables/CameraAdjustTrigger.h"
#include "interactables/CoinObject.h"
#include "interactables/FinishBox.h"
#include "interactables/FinishType1.h"
#include "interactables/InteractableComponents.h"
#include "interactables/LevelUpObject.h"
#include "interactables/ParticlesTrigger.h"
#include "interactables/PlayAnimOnHit.h"
#include "interactables/PlayerSide.h"
#include "interactables/PoleSizeModifier.h"
#include "interactables/ScoreTrigger.h"
#include "interactables/ScoringSystem.h"
#include "interactables/SpeedIncreaseTrigger.h"
#include "level/LevelComponents.h"
#include "pole/PoleComponents.h"

namespace {

// What a level object may do to the character, recorded.
class FakeCharacter : public IInteractingCharacter {
public:
    // Adds instead of overwriting, so a pick-up that acted twice would show as 2.4 rather than
    // 2.2.
    void IncrementPoleSize(float _size) override { poleSize += _size; }
    int PlayerLevel() const override { return level; }
    void SetPlayerLevel(int _level) override { level = _level; }
    // No scene object stands behind the fake; tests that need a real body in the world use Runner.
    eq::Transform* CharacterTransform() const override { return nullptr; }

    // The starting values the case table builds on: a row that expects pole size 2 and level 1
    // expects no change.
    float poleSize = 2;
    int level = 1;
};

// Only Playing satisfies the predicate bound in SetUp. Waiting and Over both count as not playing,
// but stand for the time before the start and after the win.
enum class Play { Waiting, Playing, Over };

// A scene with physics, the game's component types, a bound player side whose state the test sets,
// and the gameplay events the interactables raise, counted.
class InteractablesTest : public testing::Test {
protected:
    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterPoleComponents();
        RegisterInteractableComponents();
        // The lambda reads play on each call, so a test can change the state after SetUp. The
        // scoring object is handed over by address and belongs to the fixture, which is why
        // TearDown unbinds it.
        PlayerSide::Bind([this] { return play == Play::Playing; }, &scoring);
        GamePlayEvents& events = Events();
        // Listeners are registered under this fixture and key 0, the same pair that TearDown uses
        // to remove them.
        events.onPlayerScore.Add(this, 0, [this](int _score) { scores.push_back(_score); });
        // Keeping y alone is enough, because the one camera case moves along y only.
        events.onCameraAdjust.Add(this, 0, [this](const CameraIncrementAnim& _info) {
            cameraMoves.push_back(_info.incrementPosition.y);
        });
        // The two flags are checked inside the listener, so a coin collected in any test of this
        // fixture has them verified.
        events.onPlayerHitCoin.Add(this, 0,
                                   [this](eq::Transform* _visual, bool _playUiAnim, bool _isAttached) {
                                       coins.push_back(_visual);
                                       EXPECT_TRUE(_playUiAnim);
                                       EXPECT_FALSE(_isAttached);
                                   });
        events.onFinishBoxTrigger.Add(this, 0, [this](int _coins) { boxCoins += _coins; });
        ActionsController::Instance()->gameStateEvents().onLevelWin.Add(this, 0, [this] {
            ++wins;
            // From the first win on, the player side reports not playing, so the runner's second
            // collider meets a level that is already over.
            play = Play::Over;  // as the player controller does
        });
    }
    // The events are reached through a static instance and the lambdas capture this, so a listener
    // left behind would run on a destroyed fixture. Each Add in SetUp needs its matching Remove
    // here.
    void TearDown() override {
        GamePlayEvents& events = Events();
        events.onPlayerScore.Remove(this, 0);
        events.onCameraAdjust.Remove(this, 0);
        events.onPlayerHitCoin.Remove(this, 0);
        events.onFinishBoxTrigger.Remove(this, 0);
        ActionsController::Instance()->gameStateEvents().onLevelWin.Remove(this, 0);
        PlayerSide::Unbind();
    }
    static GamePlayEvents& Events() { return ActionsController::Instance()->gameplayEvents(); }

    // The character's entry: both interactions, as the character calls them.
    void Enter(IInteractObject& _object) {
        // An object that reacted to both overloads would be counted twice per entry, which the
        // expected values in the case table would expose.
        _object.OnInteract();
        _object.OnInteract(character);
    }
    // A runner tagged "Player" with two colliders of one body, overlapping `at` once stepped.
    eq::GameObject* Runner(const glm::vec3& at, const std::string& tag = "Player") {
        eq::GameObject* body = context.Box("Runner", at, {0.5f, 1, 0.5f});
        body->SetTag(tag);
        auto* rigidbody = body->AddComponent<eq::Rigidbody>();
        // Without gravity the runner stays at its starting point however many steps a test takes.
        rigidbody->useGravity = false;
        eq::GameObject* second = context.Object("Pole", at, body->transform());
        // The child carries the same tag as the body, so a contact looks the same whichever of the
        // two colliders reports it.
        second->SetTag(tag);
        second->AddComponent<eq::SphereCollider>()->SetRadius(0.3f);
        return body;
    }
    eq::GameObject* Shipped(const std::string& path, const glm::vec3& at) {
        eq::GameObject* made = eq::Instantiate(eq::TemplateRef(path));
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and null is returned; the caller has to check before using the object.
        EXPECT_NE(made, nullptr) << path;
        if (made) made->transform()->SetPosition(at);
        return made;
    }

    eq::test::PhysicsContext context;
    // Tests that do not care about the state run as if the level were in progress.
    Play play = Play::Playing;
    ScoringSystem scoring;
    FakeCharacter character;
    std::vector<int> scores;
    std::vector<float> cameraMoves;
    // These pointers are compared but not followed: the object behind them may be gone after a few
    // more steps.
    std::vector<eq::Transform*> coins;
    int boxCoins = 0;
    int wins = 0;
};

TEST_F(InteractablesTest, EachInteractableActsAsOftenAsItsRuleSaysWhenTheCharacterEntersTwice) {
    struct Case {
        std::string name;
        // Adds the component under test to a fresh object, sets its values and returns it through
        // the interface that Enter takes.
        std::function<IInteractObject*(eq::GameObject*)> add;
        // This field and the ones below hold the totals after both entries, so an object that acts
        // once and one that acts each time give different rows.
        std::vector<int> scores;
        std::vector<float> cameraMoves;
        int level;
        float poleSize;
        int boxCoins;
    };
    const std::vector<Case> cases = {
        {"score gate, every entry",
         [](eq::GameObject* o) {
             auto* gate = o->AddComponent<ScoreTrigger>();
             // The gate has no limit on repeats, so two entries leave two separate scores of 3.
             gate->score = 3;
             return gate;
         },
         {3, 3},
         {},
         1,
         2,
         0},
        {"level-up, once",
         [](eq::GameObject* o) {
             auto* up = o->AddComponent<LevelUpObject>();
             // The amount is added to the level the character has: 1 + 2 = 3. Acting on both
             // entries would give 5.
             up->levelToUpdate = 2;
             return up;
         },
         {1},
         {},
         3,
         2,
         0},
        {"camera move, once",
         [](eq::GameObject* o) {
             auto* move = o->AddComponent<CameraAdjustTrigger>();
             move->cameraAdjustInfo.incrementPosition = {0, 2.5f, 0};
             return move;
         },
         {},
         {2.5f},
         1,
         2,
         0},
        {"pole pick-up of the default size, once",
         [](eq::GameObject* o) { return o->AddComponent<PoleSizeModifier>(); },
         {1},
         {},
         1,
         2.2f,
         0},
        {"finish box, once",
         [](eq::GameObject* o) {
             auto* box = o->AddComponent<FinishBox>();
             // The coins are summed by the listener, so a box that paid on both entries would show
             // 10.
             box->coins = 5;
             return box;
         },
         {},
         {},
         1,
         2,
         5},
        {"speed marker, nothing",
         [](eq::GameObject* o) { return o->AddComponent<SpeedIncreaseTrigger>(); },
         {},
         {},
         1,
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the recorders and the fake go back to their starting
        // values before each.
        scores.clear();
        cameraMoves.clear();
        boxCoins = 0;
        character = FakeCharacter{};
        // Objects of earlier rows remain in the scene, but they cannot interfere because nothing
        // steps it here and Enter touches only the new one.
        IInteractObject* object = c.add(context.scene.CreateGameObject(c.name));
        Enter(*object);
        Enter(*object);  // the pole's collider after the body's
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(cameraMoves, c.cameraMoves);
        EXPECT_EQ(character.level, c.level);
        EXPECT_FLOAT_EQ(character.poleSize, c.poleSize);
        EXPECT_EQ(boxCoins, c.boxCoins);
    }
}

TEST_F(InteractablesTest, APolePickUpIsGoneAfterTheContact) {
    eq::GameObject* pickUp = context.scene.CreateGameObject("PickUp");
    Enter(*pickUp->AddComponent<PoleSizeModifier>());
    // The pick-up is looked up by name after a step, not through its pointer, which is no longer
    // valid once the object has been removed.
    context.Steps(1);
    EXPECT_EQ(context.scene.Find("PickUp"), nullptr);
}

TEST_F(InteractablesTest, AnimationAndParticleSwitchesStartOrStopTheirTargetsOnceForBothInteractions) {
    for (const TriggerAction action : {TriggerAction::Start, TriggerAction::Stop}) {
        SCOPED_TRACE(action == TriggerAction::Start ? "start" : "stop");
        const bool start = action == TriggerAction::Start;
        eq::GameObject* target = context.scene.CreateGameObject("Target");
        auto* animation = target->AddComponent<eq::Animation>();
        // Neither target may start by itself, otherwise the Start case would pass without the
        // triggers doing anything.
        animation->playAutomatically = false;
        animation->clips.push_back({.name = "Pop", .length = 5});
        auto* effect = context.scene.CreateGameObject("Effect")->AddComponent<eq::ParticleSystem>();
        effect->playOnAwake = false;
        // Each target is first put into the opposite of the state the action should lead to, so
        // the checks below can only hold if the triggers acted.
        if (!start) {
            animation->Play();
            effect->Play();
        } else {
            // An inactive object shows that Start also switches the effect's object on, not just
            // its playback.
            effect->gameObject()->SetActive(false);
        }

        eq::GameObject* volume = context.scene.CreateGameObject("Volume");
        auto* animations = volume->AddComponent<AnimationTrigger>();
        animations->triggerAction = action;
        animations->animations = {animation, nullptr};  // an unset entry is skipped
        auto* particles = context.scene.CreateGameObject("Volume")->AddComponent<ParticlesTrigger>();
        particles->triggerAction = action;
        // Here the unset entry comes first, so a loop that ended at a null instead of skipping it
        // would never reach the effect.
        particles->particles = {nullptr, effect};
        animations->OnInteract();
        particles->OnInteract();
        EXPECT_EQ(animation->isPlaying(), start);
        EXPECT_EQ(effect->isPlaying(), start);
        // For Stop the expected value is false: the effect's whole object is switched off.
        EXPECT_EQ(effect->gameObject()->activeSelf(), start);

        // Undone by hand, the second interaction of the same entry leaves it so: they acted once.
        if (start) {
            animation->Stop();
            effect->Stop();
        } else {
            animation->Play();
        }
        animations->OnInteract(character);
        particles->OnInteract(character);
        // The state set by hand must survive: after Start it is stopped and after Stop it is
        // playing. A second action would flip it back.
        EXPECT_EQ(animation->isPlaying(), !start);
        EXPECT_TRUE(animations->didTrigger);
        EXPECT_TRUE(particles->didTrigger);
    }
}

// Coin and runner are created at the same point, so they overlap from the first step. Each row
// changes either the play state or the tag, and only the row with both right pays.
TEST_F(InteractablesTest, ACoinPaysOnceToTheRunnersBodyAndOnlyWhilePlaying) {
    struct Case {
        Play play;
        std::string tag;
        int paid;
    };
    const Case cases[] = {
        {Play::Playing, "Player", 1},
        {Play::Waiting, "Player", 0},
        {Play::Over, "Player", 0},
        {Play::Playing, "Untagged", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.play) << ", " << c.tag);
        coins.clear();
        play = c.play;
        eq::GameObject* coin = Shipped("Layers/Parts/Coin", {0, 0.8f, 0});
        ASSERT_NE(coin, nullptr);
        auto* object = coin->GetComponent<CoinObject>();
        eq::GameObject* runner = Runner({0, 0.8f, 0}, c.tag);
        context.Steps(3);
        // This has to be an ASSERT, because the paid branch reads coins.front(), which is
        // undefined on an empty list.
        ASSERT_EQ(coins.size(), static_cast<std::size_t>(c.paid));
        EXPECT_EQ(object->didCollect, c.paid == 1);
        if (c.paid == 1) {
            EXPECT_EQ(coins.front(), object->visual.get()) << "the page flies a coin from the visual";
            EXPECT_TRUE(object->hitParticles->isPlaying()) << "it sparkles";
            EXPECT_TRUE(object->coinAnimator->IsPlaying("Collect")) << "it pops";
            // A direct call takes the place of another contact and must run into the didCollect
            // guard.
            object->Collect();
            EXPECT_EQ(coins.size(), 1u) << "a second contact pays nothing";
            // Ten steps are 0.2 s in the decoration test below, so forty are 0.8 s, enough for the
            // pop to finish.
            context.Steps(40);
            EXPECT_EQ(context.scene.Find("Coin"), nullptr) << "its pop ends by removing it";
        } else {
            // An uncollected coin does not remove itself and would otherwise meet the next row's
            // runner at the same spot.
            context.scene.Destroy(coin);
        }
        context.scene.Destroy(runner);
        context.Steps(1);
    }
}

TEST_F(InteractablesTest, AHitDecorationPlaysItsClipInAnyStateAndGoesWhenTheClipEnds) {
    // The clip must play although no level is running, unlike the coin and the finish, which need
    // Playing.
    play = Play::Waiting;
    eq::GameObject* decoration = context.Box("Ribbon", {0, 1, 0}, {1, 1, 1});
    decoration->GetComponent<eq::BoxCollider>()->SetIsTrigger(true);
    auto* animation = decoration->AddComponent<eq::Animation>();
    animation->playAutomatically = false;
    // The length sets the timing of the checks below: at 0.02 s a step, the clip lasts 15 steps.
    animation->clips.push_back({.name = "Snap", .length = 0.3f});
    auto* hit = decoration->AddComponent<PlayAnimOnHit>();
    hit->animationName = "Snap";
    hit->anim = animation;

    // The bystander has the same colliders in the same place as the runner, so the tag is the only
    // difference.
    eq::GameObject* bystander = Runner({0, 1, 0}, "Untagged");
    context.Steps(2);
    EXPECT_FALSE(animation->isPlaying()) << "only the runner sets it off";

    context.scene.Destroy(bystander);
    Runner({0, 1, 0});
    context.Steps(2);
    EXPECT_TRUE(animation->IsPlaying("Snap"));
    context.Steps(10);  // 0.2 s of the clip's 0.3
    EXPECT_NE(context.scene.Find("Ribbon"), nullptr);
    // By now 22 steps, or 0.44 s, have passed since the runner appeared, well beyond the 0.3 s of
    // the clip.
    context.Steps(10);
    EXPECT_EQ(context.scene.Find("Ribbon"), nullptr);
}

TEST_F(InteractablesTest, TheFinishPaysTheBoxesPassedAndWinsOnceWhilePlaying) {
    eq::GameObject* finish = context.Box("Finish", {0, 1, 0}, {4, 2, 0.2f});
    finish->GetComponent<eq::BoxCollider>()->SetIsTrigger(true);
    auto* type1 = finish->AddComponent<FinishType1>();
    // The component must exist before the boxes are reported, since it collects their coins from
    // this event: 5 + 10 = 15.
    Events().SendOnFinishBoxTrigger(5);
    Events().SendOnFinishBoxTrigger(10);
    EXPECT_EQ(type1->coinsToAdd, 15);

    // A contact before the start must neither win nor use up the 15 collected coins, which are
    // still paid out later.
    play = Play::Waiting;
    eq::GameObject* early = Runner({0, 1, 0});
    context.Steps(2);
    EXPECT_EQ(wins, 0) << "not before the level has started";
    // The first runner is taken away and the removal given a step, so the next runner makes a new
    // contact.
    context.scene.Destroy(early);
    context.Steps(1);

    play = Play::Playing;
    // Starting from 3 shows that the finish adds to the run's coins instead of replacing them: 3 +
    // 15 = 18. Paying once per collider would give 33.
    scoring.currentCoins = 3;
    Runner({0, 1, 0});
    context.Steps(3);
    EXPECT_EQ(wins, 1) << "two colliders, one win";
    EXPECT_EQ(scoring.currentCoins, 18);

    // The event lives on after the component, so this checks that the component took its listener
    // off; a stale one would be called on a destroyed object.
    context.scene.Destroy(finish);
    context.Steps(1);
    Events().SendOnFinishBoxTrigger(5);  // a box after the finish is gone reaches no one
}

}  // namespace
