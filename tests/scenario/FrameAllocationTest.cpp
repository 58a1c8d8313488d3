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

// Level 1 under way: the run along the rails, a full bend, the jump over the first rail break and the
// flight reuse what earlier frames made (the pole's rebuild, the contacts, the sparks, the follow
// camera, the coins' spin). The landing's tweens are the character's and still allocate.
TEST(FrameAllocationTest, ABendAndAJumpOfALevelUnderWayAllocateNothing) {
    if (!AllocationCounter::kAvailable) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    GameRun game({.script = "10 down 270 700\n11 up 270 700\n300 down 270 700\n322 up 270 700\n"});
    game.RunTo(290);
    EXPECT_EQ(AllocationsOver(game, 62), 0) << "from the bend to just before the landing";
}

}  // namespace
