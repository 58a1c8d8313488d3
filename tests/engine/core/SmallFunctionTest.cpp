#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SmallFunction.h"
#include "engine/render/CountingAllocator.h"
#include "support/CallLog.h"

namespace eq::test {
namespace {

// Heap allocations made by `work`.
template <class Work>
long AllocationsOf(Work&& work) {
    AllocationCounter::count = 0;
    AllocationCounter::counting = true;
    work();
    AllocationCounter::counting = false;
    return AllocationCounter::count.load();
}

// Counts the copies of itself alive, to show the function destroys what it holds.
struct Tracked {
    explicit Tracked(int* alive) : alive(alive) { ++*alive; }
    Tracked(const Tracked& other) : alive(other.alive) { ++*alive; }
    ~Tracked() { --*alive; }
    int* alive;
};

int Twice(int x) {
    return 2 * x;
}

TEST(SmallFunction, EmptyCallablesStayEmptyAndOthersCall) {
    EXPECT_FALSE(SmallFunction<int(int)>());
    EXPECT_FALSE(SmallFunction<int(int)>(nullptr));
    EXPECT_FALSE(SmallFunction<int(int)>(std::function<int(int)>()));
    EXPECT_FALSE(SmallFunction<int(int)>(static_cast<int (*)(int)>(nullptr)));

    const SmallFunction<int(int)> pointer(&Twice);
    const SmallFunction<int(int)> wrapped(std::function<int(int)>([](int x) { return x + 1; }));
    const int offset = 5;
    const SmallFunction<int(int)> lambda([offset](int x) { return x + offset; });
    EXPECT_EQ(pointer(4), 8);
    EXPECT_EQ(wrapped(4), 5);
    EXPECT_EQ(lambda(4), 9);
}

TEST(SmallFunction, CopiesMovesAndResetsKeepEveryCaptureAccountedFor) {
    int alive = 0;
    {
        SmallFunction<int()> first([tracked = Tracked(&alive)] { return *tracked.alive; });
        EXPECT_EQ(alive, 1);
        SmallFunction<int()> copy = first;
        EXPECT_EQ(alive, 2);
        SmallFunction<int()> moved = std::move(first);
        EXPECT_EQ(alive, 2) << "a move hands the capture over";
        EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): moved-from is empty by design
        EXPECT_EQ(moved(), 2);
        copy = nullptr;
        EXPECT_EQ(alive, 1);
        moved = SmallFunction<int()>([] { return 7; });
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(moved(), 7);
    }
    EXPECT_EQ(alive, 0);
}

// Captures up to its room stay inside the function: making, copying and calling one allocates nothing.
TEST(SmallFunction, HoldsItsCapturesWithoutTheHeap) {
    int sum = 0;
    const double a = 1, b = 2, c = 3, d = 4;
    const long allocations = AllocationsOf([&] {
        SmallFunction<void(int)> add(
            [&sum, a, b, c, d](int x) { sum += x + static_cast<int>(a + b + c + d); });
        SmallFunction<void(int)> copy = add;
        copy(1);
        add(2);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sum, 23);
}

Routine WaitAFrame(int& runs) {
    co_await NextFrame{};
    ++runs;
}

// After a first routine and a first delayed call have come and gone, more of the same start, wait and
// end without the heap: frames, records and calls are used again.
TEST(SmallFunction, RoutinesAndDelayedCallsReuseWhatEndedOnes) {
    SceneContext context;
    auto* owner = context.scene.CreateGameObject("Owner")->AddComponent<CallLog>();
    int runs = 0;
    int calls = 0;
    const auto round = [&] {
        owner->StartRoutine(WaitAFrame(runs));
        owner->Invoke([&calls, owner] { calls += owner != nullptr; }, 0);
        context.Frames(2);
    };
    round();
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 3; ++i) round();
              }),
              0);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace eq::test
