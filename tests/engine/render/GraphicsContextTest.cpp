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

}  // namespace
}  // namespace eq
