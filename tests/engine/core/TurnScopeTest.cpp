#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CallLog.h"

namespace eq {
namespace {

using test::CallLog;
using test::SceneContext;
using Calls = std::vector<std::string>;

// Made first, it builds a logged component in the anchor's turn during its own Update: in the middle
// of the very pass whose list the new component belongs in.
struct SpawnerInTurn : Component {
    Calls* calls = nullptr;
    Component* anchor = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned || !anchor) return;
        spawned = true;
        Scene::TurnScope turn(*scene(), *anchor);
        GameObject* object = scene()->CreateGameObject("late");
        Scene::BuildScope build(*scene());
        for (const char* label : {"late1", "late2"}) {
            auto* log = object->AddComponent<CallLog>();
            log->calls = calls;
            log->label = label;
        }
    }
};

TEST(TurnScope, ComponentsMadeInItTakeTheAnchorsTurnFromTheirStartOn) {
    Calls calls;  // outlives the scene, which logs as it tears down
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    auto* spawner = object->AddComponent<SpawnerInTurn>();
    Component* anchor = nullptr;
    {
        Scene::BuildScope build(context.scene);
        const auto add = [&](const char* label, Calls* sink) {
            auto* log = object->AddComponent<CallLog>();
            log->calls = sink;
            log->label = label;
            return log;
        };
        add("before", &calls);
        anchor = add("anchor", nullptr);
        add("after", &calls);
    }
    context.Frames(1, 0.001f);  // no physics steps
    calls.clear();
    spawner->calls = &calls;
    spawner->anchor = anchor;

    // The pass that made them calls each of the others once; from their Start on they run after the
    // anchor and before everything made after it, in the order they were made.
    context.Frames(2, 0.001f);
    EXPECT_EQ(calls, (Calls{"late1.Awake", "late1.OnEnable", "late2.Awake", "late2.OnEnable", "before.Update",
                            "after.Update", "before.LateUpdate", "after.LateUpdate", "late1.Start",
                            "late2.Start", "before.Update", "late1.Update", "late2.Update", "after.Update",
                            "before.LateUpdate", "late1.LateUpdate", "late2.LateUpdate",
                            "after.LateUpdate"}));

    // Taken apart with the rest, and what is made afterwards still comes last.
    calls.clear();
    GameObject* next = context.scene.CreateGameObject("next");
    {
        Scene::BuildScope build(context.scene);
        auto* last = next->AddComponent<CallLog>();
        last->calls = &calls;
        last->label = "next";
    }
    context.Frames(1, 0.001f);
    EXPECT_EQ(calls, (Calls{"next.Awake", "next.OnEnable", "next.Start", "before.Update", "late1.Update",
                            "late2.Update", "after.Update", "next.Update", "before.LateUpdate",
                            "late1.LateUpdate", "late2.LateUpdate", "after.LateUpdate", "next.LateUpdate"}));
}

// Made in the anchor's turn and destroyed before it ever started: it leaves no trace in the lists.
TEST(TurnScope, AComponentDestroyedBeforeItsStartIsNeverCalled) {
    Calls calls;
    SceneContext context;
    GameObject* object = context.scene.CreateGameObject("a");
    auto* anchor = object->AddComponent<CallLog>();
    auto* after = object->AddComponent<CallLog>();
    after->calls = &calls;
    after->label = "after";
    context.Frames(1, 0.001f);

    GameObject* late = nullptr;
    {
        Scene::TurnScope turn(context.scene, *anchor);
        late = context.scene.CreateGameObject("late");
        late->AddComponent<CallLog>()->calls = &calls;
    }
    context.scene.Destroy(late);
    context.scene.EndOfFrame();
    calls.clear();
    context.Frames(1, 0.001f);
    EXPECT_EQ(calls, (Calls{"after.Update", "after.LateUpdate"}));
}

}  // namespace
}  // namespace eq
