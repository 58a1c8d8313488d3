#include <gtest/gtest.h>

#include <memory>

#include "support/CallLog.h"

namespace eq {
namespace {

using test::CallLog;
using test::SceneContext;
using Calls = std::vector<std::string>;

CallLog* AddLog(GameObject* object, Calls& calls, std::string label) {
    auto* log = object->AddComponent<CallLog>();
    log->calls = &calls;
    log->label = std::move(label);
    return log;
}

TEST(Lifecycle, FrameOrderFromCreationToDestruction) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    {
        Scene::BuildScope build(context.scene);  // lets the test wire the log before Awake
        AddLog(object, calls, "a");
    }
    // 0.02 s frames: exactly one physics step per frame.
    context.Frames(1, 0.02f);
    context.scene.Destroy(object);
    context.Frames(1, 0.02f);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                            "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, ComponentsRunInCreationOrderAndNewOnesStartNextFrame) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    struct Spawner : Component {
        Calls* calls = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject* child = scene()->CreateGameObject("late");
            Scene::BuildScope build(*scene());
            auto* log = child->AddComponent<CallLog>();
            log->calls = calls;
            log->label = "late";
        }
    };
    GameObject* object = context.scene.CreateGameObject("a");
    {
        Scene::BuildScope build(context.scene);
        AddLog(object, calls, "first");
        object->AddComponent<Spawner>()->calls = &calls;
        AddLog(object, calls, "second");
    }
    context.Frames(2, 0.001f);  // no physics steps
    EXPECT_EQ(calls,
              (Calls{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.Start",
                     "second.Start", "first.Update", "late.Awake", "late.OnEnable", "second.Update",
                     "first.LateUpdate", "second.LateUpdate", "late.Start", "first.Update", "second.Update",
                     "late.Update", "first.LateUpdate", "second.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivatedAndDisabledComponentsGetNoCalls) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* parent = context.scene.CreateGameObject("parent");
    GameObject* child = context.scene.CreateGameObject("child", parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    AddLog(child, calls, "child");
    context.Frames(1, 0.001f);
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    context.Frames(1, 0.001f);
    EXPECT_EQ(calls,
              (Calls{"child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"}));

    calls.clear();
    child->GetComponent<CallLog>()->SetEnabled(false);
    context.Frames(1, 0.001f);
    child->GetComponent<CallLog>()->SetEnabled(true);
    EXPECT_EQ(calls, (Calls{"child.OnDisable", "child.OnEnable"}));
}

// A component that adds another as its object comes on: the added one is enabled once, by its own
// adding, so it subscribes once and its OnDisable undoes all of it.
TEST(Lifecycle, AComponentAddedWhileItsObjectActivatesIsEnabledOnce) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    struct Added : Component {
        explicit Added(Calls& _calls) : calls(_calls) {}
        Calls& calls;
        void OnEnable() override { calls.push_back("added.OnEnable"); }
        void OnDisable() override { calls.push_back("added.OnDisable"); }
    };
    struct Adder : Component {
        Calls* calls = nullptr;
        void OnEnable() override {
            if (!gameObject()->GetComponent<Added>()) gameObject()->AddComponent<Added>(*calls);
        }
    };
    GameObject* object = context.scene.CreateGameObject("a");
    object->SetActive(false);
    object->AddComponent<Adder>()->calls = &calls;
    object->SetActive(true);
    object->SetActive(false);
    EXPECT_EQ(calls, (Calls{"added.OnEnable", "added.OnDisable"}));
}

// Components enabled late still start in the order they were created, and one disabled before its
// first frame starts once it is enabled again.
TEST(Lifecycle, LateEnabledComponentsStartInCreationOrder) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* early = context.scene.CreateGameObject("early");
    early->SetActive(false);
    AddLog(early, calls, "early");
    GameObject* late = context.scene.CreateGameObject("late");
    AddLog(late, calls, "late")->SetEnabled(false);
    context.Frames(3, 0.001f);
    EXPECT_EQ(calls, (Calls{"late.OnDisable"}));  // it woke before the log was wired

    calls.clear();
    late->GetComponent<CallLog>()->SetEnabled(true);
    early->SetActive(true);
    context.Frames(1, 0.001f);
    EXPECT_EQ(calls, (Calls{"late.OnEnable", "early.Awake", "early.OnEnable", "early.Start", "late.Start",
                            "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};
struct MarkedLog : CallLog, Marked {};

// Lookups by a base class and by an interface outside the component classes; a destroyed one is gone.
TEST(Lifecycle, GetComponentFindsBaseClassesAndInterfaces) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    auto* plain = object->AddComponent<CallLog>();
    plain->calls = &calls;
    auto* marked = object->AddComponent<MarkedLog>();
    marked->calls = &calls;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the filled table
        EXPECT_EQ(object->GetComponent<CallLog>(), plain);
        EXPECT_EQ(object->GetComponent<MarkedLog>(), marked);
        ASSERT_EQ(object->GetComponent<Marked>(), static_cast<Marked*>(marked));
        EXPECT_EQ(object->GetComponent<Marked>()->mark, 7);
        EXPECT_EQ(object->GetComponents<CallLog>().size(), 2u);
        EXPECT_EQ(object->GetComponent<Transform>(), object->transform());
    }
    context.scene.Destroy(plain);
    EXPECT_EQ(object->GetComponent<CallLog>(), marked);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    AddLog(context.scene.CreateGameObject("a"), calls, "a");
    calls.clear();
    context.scene.SendApplicationPause(true);
    context.scene.SendApplicationPause(false);
    EXPECT_EQ(calls, (Calls{"a.Pause", "a.Resume"}));
}

TEST(Lifecycle, DestructionIsDeferredAndRefsEmptyAfterTheFrame) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* parent = context.scene.CreateGameObject("parent");
    GameObject* child = context.scene.CreateGameObject("child", parent->transform());
    CallLog* log = AddLog(child, calls, "child");
    Ref<GameObject> parentRef(parent);
    Ref<CallLog> logRef(log);
    context.Frames(1);

    calls.clear();
    context.scene.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(context.scene.Find("child"), nullptr);
    context.scene.EndOfFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(logRef);
    EXPECT_EQ(calls, (Calls{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(context.scene.ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyedComponentIsSkippedAtOnce) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    CallLog* log = AddLog(object, calls, "a");
    context.Frames(1, 0.001f);
    calls.clear();
    context.scene.Destroy(log);
    EXPECT_EQ(object->GetComponent<CallLog>(), nullptr);
    context.Frames(1, 0.001f);
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(object->components().size(), 1u);  // only the transform
}

TEST(Lifecycle, DelayedDestroyHappensAfterTheDelayInGameTime) {
    SceneContext context;
    Ref<GameObject> object(context.scene.CreateGameObject("a"));
    context.scene.Destroy(object.get(), 0.5f);
    context.Frames(29, 0.01f);
    EXPECT_TRUE(object);
    context.Frames(22, 0.01f);
    EXPECT_FALSE(object);
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeWithCatchUpLimit) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    AddLog(context.scene.CreateGameObject("a"), calls, "a");
    auto steps = [&] { return std::count(calls.begin(), calls.end(), "a.FixedUpdate"); };
    context.Frames(10, 0.01f);  // 0.1 s: 5 steps
    EXPECT_EQ(steps(), 5);
    calls.clear();
    Time::SetTimeScale(0.5f);
    context.Frames(10, 0.02f);  // 0.1 s of game time
    EXPECT_EQ(steps(), 5);
    calls.clear();
    Time::SetTimeScale(1);
    context.Frames(1, 2.0f);  // a stall: at most 0.333 s caught up
    EXPECT_EQ(steps(), 16);
}

// A platform service that logs the frame calls it receives.
struct LoggedSystem : FrameSystem {
    Calls* calls = nullptr;
    void PollInput() override { calls->push_back("system.PollInput"); }
    void Render() override { calls->push_back("system.Render"); }
    void EndFrame() override { calls->push_back("system.EndFrame"); }
};

TEST(Lifecycle, AFrameWithoutRenderingRunsEverythingButTheDrawing) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    LoggedSystem system;
    system.calls = &calls;
    context.loop.AddSystem(&system);
    AddLog(context.scene.CreateGameObject("a"), calls, "a");
    context.Frames(1, 0.02f);
    calls.clear();
    context.loop.SetRendering(false);
    context.Frames(1, 0.02f);
    EXPECT_EQ(calls, (Calls{"system.PollInput", "a.FixedUpdate", "a.Update", "a.LateUpdate", "system.EndFrame"}));
    calls.clear();
    context.loop.SetRendering(true);
    context.Frames(1, 0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "system.Render"), 1);
}

// The scene calls each per-frame method only on classes that override it; these log what they get.
struct OnlyLate : Component {
    Calls* calls = nullptr;
    void LateUpdate() override { calls->push_back("late.LateUpdate"); }
};
struct FixedAndUpdate : Component {
    Calls* calls = nullptr;
    void FixedUpdate() override { calls->push_back("both.FixedUpdate"); }
    void Update() override { calls->push_back("both.Update"); }
};
struct InheritsUpdate : FixedAndUpdate {};
class PrivateUpdate : public Component {
public:
    Calls* calls = nullptr;

private:
    void Update() override { calls->push_back("private.Update"); }
};
struct NoFrameCalls : Component {};

TEST(Lifecycle, ClassesSayWhichPerFrameCallsTheyOverride) {
    using detail::FrameCallsOf;
    EXPECT_EQ(FrameCallsOf<OnlyLate>(), detail::kLateUpdateCall);
    EXPECT_EQ(FrameCallsOf<FixedAndUpdate>(), detail::kFixedUpdateCall | detail::kUpdateCall);
    EXPECT_EQ(FrameCallsOf<InheritsUpdate>(), detail::kFixedUpdateCall | detail::kUpdateCall);
    // A private override cannot be told apart from outside, so it is called.
    EXPECT_EQ(FrameCallsOf<PrivateUpdate>() & detail::kUpdateCall, detail::kUpdateCall);
    EXPECT_EQ(FrameCallsOf<NoFrameCalls>(), 0);
}

TEST(Lifecycle, PerFrameCallsKeepCreationOrderAcrossClassesAndHowTheyWereAdded) {
    Calls calls;
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    object->AddComponent<OnlyLate>()->calls = &calls;
    object->AddComponent<NoFrameCalls>();
    object->AddComponent<InheritsUpdate>()->calls = &calls;
    object->AddComponent<PrivateUpdate>()->calls = &calls;
    // Added without its class at hand: every call is made, and the overridden ones arrive.
    auto plain = std::make_unique<FixedAndUpdate>();
    plain->calls = &calls;
    object->AddComponent(std::unique_ptr<Component>(std::move(plain)));
    context.Frames(1, 0.02f);
    EXPECT_EQ(calls, (Calls{"both.FixedUpdate", "both.FixedUpdate", "both.Update", "private.Update",
                            "both.Update", "late.LateUpdate"}));
}

}  // namespace
}  // namespace eq
