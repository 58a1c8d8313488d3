#include <gtest/gtest.h>

#include "engine/render/CountingAllocator.h"
#include "scenario/GameRun.h"

namespace {

using eq::test::AllocationCounter;

// Heap allocations over `frames` frames of the run, from where it stands.
long AllocationsOver(GameRun& game, int frames) {
    AllocationCounter::count = 0;
    AllocationCounter::counting = true;
    game.Frames(frames);
    AllocationCounter::counting = false;
    return AllocationCounter::count.load();
}

// Once the main page has settled, a frame reuses what the frames before it allocated: the waiting
// starts, the UI layout, the canvases, the contacts and the end of frame.
TEST(FrameAllocationTest, SettledFramesOfTheMainPageAllocateNothing) {
    if (!AllocationCounter::kAvailable) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    GameRun game;
    game.RunTo(60);
    EXPECT_EQ(AllocationsOver(game, 180), 0) << "on the main page";
}

}  // namespace
