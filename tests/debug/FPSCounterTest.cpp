/*
 * Checks the frame-time readout in two ways: its text through a static call, and the component in
 * a scene whose frames the tests step by hand. The fixture clears the shared ScreenLabels list
 * before and after each test, so that labels of one test are not found by the next.
 */
#include <gtest/gtest.h>

#include "design/GameSettings.h"
#include "debug/FPSCounter.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"

namespace {

TEST(FPSCounterReadout, ShowsMillisecondsWithOneDecimalAndWholeFramesPerSecond) {
    EXPECT_EQ(FPSCounter::Readout(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSCounter::Readout(0.05f), "50.0 ms (20 fps)");
    // 1 / 0.0071 is about 140.8, so 141 shows that the rate is rounded, not cut off.
    EXPECT_EQ(FPSCounter::Readout(0.0071f), "7.1 ms (141 fps)");
}

class FPSCounterTest : public FreshSaves {
protected:
    FPSCounterTest() {
        eq::ui::ScreenLabels::Clear();
        counter = context.scene.CreateGameObject("FPS")->AddComponent<FPSCounter>();
    }
    ~FPSCounterTest() override { eq::ui::ScreenLabels::Clear(); }

    eq::test::SceneContext context;
    FPSCounter* counter = nullptr;
};

TEST_F(FPSCounterTest, WhileShowFPSIsOnItSmoothsTheUnscaledFrameTimeAndLabelsTheTopLeftCorner) {
    DesignData::Settings().showFPS = true;
    eq::Time::SetTimeScale(0.5f);
    context.Frames(1, 0.02f);
    // One frame moves the value a tenth of the way from 0 to the frame time: 0.1 * 0.02 = 0.002.
    // Scaled time would be halved here and give 0.001.
    EXPECT_FLOAT_EQ(counter->deltaTime, 0.002f);
    context.Frames(200, 0.02f);
    EXPECT_NEAR(counter->deltaTime, 0.02f, 1e-5f);

    ASSERT_FALSE(eq::ui::ScreenLabels::Pending().empty());
    const auto& label = eq::ui::ScreenLabels::Pending().back();
    const int height = eq::Screen::height() * 2 / 100;
    EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    EXPECT_EQ(label.fontSize, height);
    EXPECT_FLOAT_EQ(label.rect.width, static_cast<float>(eq::Screen::width()));
    EXPECT_FLOAT_EQ(label.rect.height, static_cast<float>(height));
    EXPECT_EQ(label.color, (glm::vec4{0, 0, 0.5f, 1}));
    EXPECT_EQ(label.alignment, eq::TextAnchor::UpperLeft);
}

TEST_F(FPSCounterTest, WithShowFPSOffItNeitherCountsNorDraws) {
    DesignData::Settings().showFPS = false;
    context.Frames(5);
    EXPECT_EQ(counter->deltaTime, 0);
    EXPECT_TRUE(eq::ui::ScreenLabels::Pending().empty());
}

}  // namespace
