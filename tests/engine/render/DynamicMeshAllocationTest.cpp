#include <gtest/gtest.h>

#include "engine/render/CountingAllocator.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderTestSupport.h"

namespace eq {
namespace {

class DynamicMeshAllocationTest : public test::RenderFixture {};

// The pole's tube is rebuilt and drawn every frame; after the first frame that must cost no allocation,
// neither in the mesh nor in the renderer's frame (cameras, lights, particles, uniforms).
TEST_F(DynamicMeshAllocationTest, RebuildingAndDrawingATubeEveryFrameAllocatesNothing) {
    const demo::DemoScene scene = demo::BuildDemoScene(context.scene);
    demo::Tube tube;
    bool measuring = false;
    auto frame = [&](int i) {
        test::AllocationCounter::counting = measuring;
        tube.Build(*scene.pole->mesh(), 0.1f + 0.01f * static_cast<float>(i % 10));
        test::AllocationCounter::counting = false;
        context.Frames(1);
        test::AllocationCounter::counting = measuring;
        renderer->Render();
        test::AllocationCounter::counting = false;
    };
    // First frames: buffers, shaders' uniform tables, particles, and the richest variants, which build
    // one a frame after the first.
    for (int i = 0; i < 5; ++i) frame(i);
    ASSERT_EQ(scene.pole->mesh()->vertexCount(), 72);
    measuring = true;
    for (int i = 0; i < 30; ++i) frame(i);
    measuring = false;
    EXPECT_EQ(test::AllocationCounter::count.load(), 0);
}

}  // namespace
}  // namespace eq
