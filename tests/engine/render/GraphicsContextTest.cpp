#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetTestSupport.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"

namespace eq {
namespace {

TEST(GraphicsContextTest, DrawsAtTheAskedSizeAndAllowsOneContextAtATime) {
    GraphicsContext* context = test::SharedGraphics();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(GraphicsContext::Current(), context);
    EXPECT_NE(GraphicsContext::Generation(), 0u);
    EXPECT_EQ(context->DrawableSize(), glm::ivec2(180, 320));
    context->Present();
    EXPECT_EQ(Screen::width(), 180);
    EXPECT_EQ(Screen::height(), 320);

    test::LogCapture log;
    EXPECT_EQ(GraphicsContext::Create(GraphicsOptions{}), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(GraphicsContext::Current(), context);
}

// An offscreen surface never holds a frame back, so Present must: once it returns, every frame but
// the one just shown is done, and the driver never queues more than one frame behind the game.
TEST(GraphicsContextTest, PresentLeavesTheDriverAtMostTheFrameJustShown) {
    GraphicsContext* context = test::SharedGraphics();
    ASSERT_NE(context, nullptr);
    auto drawAFrame = [] {
        for (int i = 0; i < 50; ++i) {
            glClearColor(static_cast<float>(i % 2), 0.5f, 0.25f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    };
    drawAFrame();
    // Fences pass in order: this one passes before the fence Present puts after the same frame.
    GLsync firstFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    context->Present();
    drawAFrame();
    GLsync secondFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    context->Present();
    EXPECT_EQ(glClientWaitSync(firstFrame, 0, 0), static_cast<GLenum>(GL_ALREADY_SIGNALED));
    // The frame just shown is sent on to the driver, so waiting for it ends.
    EXPECT_NE(glClientWaitSync(secondFrame, 0, 5'000'000'000), static_cast<GLenum>(GL_TIMEOUT_EXPIRED));
    glDeleteSync(firstFrame);
    glDeleteSync(secondFrame);
}

}  // namespace
}  // namespace eq
