/*
 * Checks calls delayed by name or by function object, and coroutine routines, both driven by
 * stepping a scene frame by frame. The fixture registers Tick by name and gives each test a fresh
 * scene with one Counter. Tests schedule work on that component, advance a chosen number of frames
 * and then look at what ran, so the frame counts and lengths are part of each check.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "support/CallLog.h"

namespace eq {
namespace {

using test::SceneContext;

struct Counter : Component {
    int ticks = 0;
    void Tick() { ++ticks; }
};

class DelayedCalls : public testing::Test {
protected:
    // Runs once before the suite's first test; Invoke("Tick", ...) depends on this registration.
    static void SetUpTestSuite() { Methods::Register<Counter>("Tick", &Counter::Tick); }
    SceneContext context;
    // Declared after context because its initializer uses the scene.
    Counter* counter = context.scene.CreateGameObject("counter")->AddComponent<Counter>();
};

TEST_F(DelayedCalls, InvokeByNameFiresOnceAfterScaledDelay) {
    Time::SetTimeScale(0.5f);
    counter->Invoke("Tick", 1.0f);
    // 190 * 0.01 * 0.5 = 0.95 s, just short of the delay; the next 20 frames bring it to 1.05 s.
    context.Frames(190, 0.01f);  // 0.95 s of game time
    EXPECT_EQ(counter->ticks, 0);
    EXPECT_TRUE(counter->IsInvoking());
    context.Frames(20, 0.01f);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_FALSE(counter->IsInvoking());
    context.Frames(100, 0.01f);
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(DelayedCalls, CancelInvokeDropsEveryPendingCallOfThatComponentOnly) {
    Counter* other = context.scene.CreateGameObject("other")->AddComponent<Counter>();
    counter->Invoke("Tick", 0.1f);
    // Adds 10 rather than 1, so a failure shows which of the two calls got through.
    counter->Invoke([this] { counter->ticks += 10; }, 0.2f);
    other->Invoke("Tick", 0.1f);
    counter->CancelInvoke();
    context.Frames(30, 0.01f);
    EXPECT_EQ(counter->ticks, 0);
    EXPECT_EQ(other->ticks, 1);
}

// The later call is scheduled first, and a single 0.05 s frame passes both due times. The expected
// {1} thus shows sorting by due time, and that a cancel takes effect even on a call already due in
// the same frame.
TEST_F(DelayedCalls, CallsRunInDueOrderAndACallCanCancelLaterOnes) {
    std::vector<int> order;
    counter->Invoke([&] { order.push_back(2); }, 0.02f);
    counter->Invoke(
        [&] {
            order.push_back(1);
            counter->CancelInvoke();
        },
        0.01f);
    context.Frames(1, 0.05f);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(DelayedCalls, UnknownMethodIsAnErrorAndSchedulesNothing) {
    std::string logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { logged = line; });
    counter->Invoke("Missing", 0.1f);
    // The sink refers to the local string, so it must be replaced before the test returns.
    Log::SetSink(previous);
    EXPECT_NE(logged.find("Missing"), std::string::npos);
    EXPECT_FALSE(counter->IsInvoking());
}

TEST_F(DelayedCalls, DestroyedComponentsCallsNeverRun) {
    counter->Invoke("Tick", 0.05f);
    context.scene.Destroy(counter->gameObject());
    context.Frames(10, 0.01f);  // must not touch the freed component
    SUCCEED();
}

// ---- routines

Routine CountFrames(int* frames, int count) {
    // Counts before it waits: the first step happens as the routine starts, and after the last one
    // it takes one more resume to end.
    for (int i = 0; i < count; ++i) {
        ++*frames;
        co_await NextFrame{};
    }
}

Routine Sequence(std::vector<std::string>* log, int* frames) {
    log->push_back("start");
    co_await WaitForSeconds{0.1f};
    log->push_back("waited");
    co_await CountFrames(frames, 3);
    log->push_back("nested done");
}

TEST_F(DelayedCalls, RoutineWaitsSecondsThenFramesThenEnds) {
    std::vector<std::string> log;
    int frames = 0;
    counter->StartRoutine(Sequence(&log, &frames));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs to its first wait at once
    context.Frames(9, 0.01f);
    EXPECT_EQ(log.size(), 1u);
    context.Frames(2, 0.01f);
    EXPECT_EQ(log.back(), "waited");
    EXPECT_EQ(frames, 1);  // the nested routine started in the same resume
    // Two frames raise the count from 1 to 3; the third takes the nested routine past its last
    // wait, and Sequence goes on.
    context.Frames(3, 0.01f);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(log.back(), "nested done");
}

TEST_F(DelayedCalls, RoutinesEndWithTheirComponentOrWhenStopped) {
    int frames = 0;
    counter->StartRoutine(CountFrames(&frames, 1000));
    context.Frames(5);
    // One step at the start and one for each of the 5 frames.
    EXPECT_EQ(frames, 6);
    counter->StopAllRoutines();
    context.Frames(5);
    EXPECT_EQ(frames, 6);

    counter->StartRoutine(CountFrames(&frames, 1000));
    context.scene.Destroy(counter->gameObject());
    context.Frames(5);
    // The 7th step came from starting the second routine; none follows the destroy.
    EXPECT_EQ(frames, 7);
}

TEST_F(DelayedCalls, WaitUntilResumesWhenTheConditionHolds) {
    bool ready = false;
    bool resumed = false;
    // The pointers are parameters, not captures: a coroutine copies its parameters into its frame,
    // while captures would die with this temporary lambda before the first resume.
    counter->StartRoutine([](bool* flag, bool* done) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        *done = true;
    }(&ready, &resumed));
    context.Frames(3);
    EXPECT_FALSE(resumed);
    ready = true;
    context.Frames(1);
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace eq
