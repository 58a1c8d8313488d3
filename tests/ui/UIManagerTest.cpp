/*
 * Checks the UI manager's switches and effects on the fixture's UI tree: the camera toggle, the
 * screen flash, the finger marker and the header shift for a notch. Each test calls the manager or
 * changes a shared setting, steps frames where the effect needs time, and reads the result from
 * the scene objects.
 */
#include <gtest/gtest.h>

#include "design/GameSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/CameraFlash.h"
#include "ui/PageTab.h"
#include "ui/UiSceneTest.h"

namespace {

class UIManagerTest : public UiSceneTest {};

TEST_F(UIManagerTest, EnableUIHidesAndShowsTheUICameraTogetherWithTheFrameTimeReadout) {
    EXPECT_TRUE(ui->IsUIEnabled());
    ui->EnableUI(false);
    EXPECT_FALSE(ui->IsUIEnabled());
    EXPECT_FALSE(Shown("Camera"));
    EXPECT_FALSE(DesignData::Settings().showFPS);
    ui->EnableUI(true);
    EXPECT_TRUE(ui->IsUIEnabled());
    EXPECT_TRUE(DesignData::Settings().showFPS);
}

TEST_F(UIManagerTest, AFlashStartsOpaqueFadesOutOverItsDurationAndAFlashDuringItStartsAgain) {
    auto& image = *Find("Flash")->GetComponent<eq::ui::Image>();
    // The alpha of 0.2 is not used: a flash takes only the colour and starts at full opacity.
    ui->Flash(0.5f, {1, 0.5f, 0, 0.2f});
    EXPECT_TRUE(Shown("Flash"));
    EXPECT_EQ(image.color, (glm::vec4{1, 0.5f, 0, 1}));
    context.Frames(15, 1.0f / 60);  // a quarter second
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);

    ui->Flash(0.5f, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(image.color.a, 1);
    // 29 frames are 0.48 s into the second flash. Had the first one simply run on, it would have
    // ended by now; two more frames pass the half second.
    context.Frames(29, 1.0f / 60);
    EXPECT_TRUE(Shown("Flash"));
    context.Frames(2, 1.0f / 60);
    EXPECT_FALSE(Shown("Flash"));
    EXPECT_FALSE(Find("Flash")->GetComponent<CameraFlash>()->isFlashing());
}

TEST_F(UIManagerTest, TheFingerMarkerFollowsTheFingerOnlyWhileTrackingIsOn) {
    eq::InputSystem input;
    // The loop holds a pointer to this local system, so it must be removed again before the test
    // returns.
    context.loop.AddSystem(&input);
    ui->EnableThumbTracking(true);
    EXPECT_TRUE(Shown("Thumb"));
    auto& marker = *Find("Thumb")->GetComponent<eq::ui::RectTransform>();
    const glm::vec2 start = marker.anchorMin();
    // A quarter across and three quarters up in pixels; the marker's anchors are fractions of the
    // screen, hence 0.25 and 0.75 below.
    const glm::vec2 finger(eq::Screen::width() * 0.25f, eq::Screen::height() * 0.75f);
    input.Queue({eq::InputEvent::Type::FingerDown, 0, finger});
    context.Frames(1);
    EXPECT_EQ(marker.anchorMin(), start) << "tracking is off";

    Saved().debugTrackFinger = true;
    // No new event is queued: the finger is still down, and the marker picks up its position once
    // tracking is on.
    context.Frames(1);
    EXPECT_EQ(marker.anchorMin(), (glm::vec2{0.25f, 0.75f}));
    EXPECT_EQ(marker.anchorMax(), (glm::vec2{0.25f, 0.75f}));
    ui->EnableThumbTracking(false);
    EXPECT_FALSE(Shown("Thumb"));
    context.loop.RemoveSystem(&input);
}

TEST_F(UIManagerTest, WithTheDebugNotchATabMovesItsHeaderDownAtItsFirstFrame) {
    nlohmann::json header =
        flow::Node("Header", {{{"type", "RectTransform"}, {"anchoredPosition", {12, 40}}}});
    nlohmann::json tab = flow::Node("Tab", {{{"type", "PageTab"}, {"header", "Header"}}}, {header});
    for (bool notch : {false, true}) {
        DesignData::Settings().useDebugNotch = notch;
        DesignData::Settings().notchOffset = 60;
        // Each pass builds a new tab, because the header is moved at a tab's first frame.
        eq::GameObject* object = flow::Build(tab);
        context.Frames(1);
        const glm::vec2 position = object->transform()
                                       ->Find("Header")
                                       ->gameObject()
                                       ->GetComponent<eq::ui::RectTransform>()
                                       ->anchoredPosition();
        // The offset replaces the header's height and is not added to it: 40 becomes -60, not -20,
        // while x stays at 12.
        EXPECT_EQ(position, notch ? glm::vec2(12, -60) : glm::vec2(12, 40));
    }
}

}  // namespace
