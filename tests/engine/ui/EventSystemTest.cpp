/*
 * Feeds scripted finger events to a small UI and checks which graphic is hit and how the controls
 * react. HitTest asks the event system directly through Raycast, while Clicks and the Controls
 * test put events in a script by frame number and run frames until they have been handled.
 * Positions are offsets from the centre of the screen, with y up, so expected hits can be worked
 * out from the box sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICamera.h"

namespace eq::test {
namespace {

using ui::Graphic;

// Three boxes overlapping at the centre: Back, then Middle over it, then Front over both; Front's
// child Tip pokes out to the right.
class HitTest : public ::testing::Test {
protected:
    // Along x, Back spans -150 to 150, Middle -50 to 150 and Front 50 to 150. Tip is placed
    // relative to Front, so its centre is at 100 + 60 = 160 and it spans 140 to 180, partly
    // outside Front.
    HitTest() {
        back = ui.Box("Back", {0, 0}, {300, 300});
        middle = ui.Box("Middle", {50, 0}, {200, 200});
        front = ui.Box("Front", {100, 0}, {100, 100});
        tip = ui.Box("Tip", {60, 0}, {40, 40}, front->gameObject());
    }
    Graphic* HitAt(glm::vec2 offset) {
        // No frame runs between a change and the question, so the targets are refreshed here;
        // without it Raycast would answer from the earlier ones.
        ui.ui.Refresh();
        return ui.ui.events().Raycast(ui.Centre(offset));
    }

    UiContext ui;
    ui::Image* back;
    ui::Image* middle;
    ui::Image* front;
    ui::Image* tip;
};

TEST_F(HitTest, TheTopmostTargetWinsAndSkipsWhatCannotBeHit) {
    EXPECT_EQ(HitAt({100, 0}), front);  // all three overlap: the last sibling is on top
    EXPECT_EQ(HitAt({0, 0}), middle);
    EXPECT_EQ(HitAt({-120, 0}), back);
    EXPECT_EQ(HitAt({160, 0}), tip);      // a child outside its parent's rectangle is still hit
    EXPECT_EQ(HitAt({0, 200}), nullptr);  // outside everything

    // From here the switches add up: each step takes away the graphic that won the step before,
    // and the next one below must win.
    front->raycastTarget = false;
    EXPECT_EQ(HitAt({100, 0}), middle) << "a non-target lets touches through";
    EXPECT_EQ(HitAt({160, 0}), tip) << "its children are still targets";

    middle->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt({100, 0}), back) << "inactive objects are not hit";

    back->SetEnabled(false);
    EXPECT_EQ(HitAt({100, 0}), nullptr) << "nor disabled graphics";

    // Made a target again, so that only the inactive parent can explain why Tip is no longer hit.
    front->raycastTarget = true;
    front->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt({160, 0}), nullptr) << "a child of an inactive object is inactive too";
}

TEST_F(HitTest, SwitchedOffUiIsNotHit) {
    ui.ui.SetEnabled(false);
    EXPECT_EQ(HitAt({100, 0}), nullptr);
    ui.ui.SetEnabled(true);
    // Adding an active UI camera leaves the UI showing; the check below comes before it is
    // switched off, so that the two states can be told apart.
    auto* camera = ui.scene.CreateGameObject("UICamera")->AddComponent<ui::UICamera>();
    EXPECT_NE(HitAt({100, 0}), nullptr);
    camera->gameObject()->SetActive(false);
    EXPECT_FALSE(ui.ui.IsShowing()) << "an inactive UI camera hides the UI";
    EXPECT_EQ(HitAt({100, 0}), nullptr);
}

TEST_F(HitTest, PointerOverUiIsAskedPerFinger) {
    std::vector<bool> over;
    // Both fingers go down in frame 1: finger 3 on Front, finger 4 at 400 above the centre, well
    // past Back's top edge at 150.
    ui.input.SetScript({{1, {InputEvent::Type::FingerDown, 3, ui.Centre({100, 0}), 0}},
                        {1, {InputEvent::Type::FingerDown, 4, ui.Centre({0, 400}), 0}}});
    ui.Frames(1);
    EXPECT_TRUE(Input::IsPointerOverUI(3));
    EXPECT_FALSE(Input::IsPointerOverUI(4));
    EXPECT_FALSE(Input::IsPointerOverUI(9)) << "a finger that is not down is over nothing";
    ui.ui.SetEnabled(false);
    // Asked without running another frame: finger 3 is still down, yet hiding the UI must change
    // the answer at once.
    EXPECT_FALSE(Input::IsPointerOverUI(3));
}

// A button with a click counter, pressed and released at scripted points.
class Clicks : public ::testing::Test {
protected:
    Clicks() {
        image = ui.Box("Button", {0, 0}, {200, 100});
        button = image->gameObject()->AddComponent<ui::Button>();
        button->onClick.Add(this, 0, [this] { ++clicks; });
    }
    // Presses at one point, moves to the other, releases there and returns the clicks of this run
    // alone. Frames are counted from the current one, so a test can call it repeatedly; the three
    // events take frames +1 to +3 and the fourth frame runs after the release.
    int PressAndRelease(glm::vec2 down, glm::vec2 up) {
        clicks = 0;
        ui.input.SetScript({{Time::frameCount() + 1, {InputEvent::Type::FingerDown, 0, ui.Centre(down), 0}},
                            {Time::frameCount() + 2, {InputEvent::Type::FingerMove, 0, ui.Centre(up), 0}},
                            {Time::frameCount() + 3, {InputEvent::Type::FingerUp, 0, ui.Centre(up), 0}}});
        ui.Frames(4);
        return clicks;
    }

    UiContext ui;
    ui::Image* image;
    ui::Button* button;
    int clicks = 0;
};

TEST_F(Clicks, NeedPressAndReleaseInside) {
    // The button reaches 100 to each side and 50 up and down, so (50, 20) is still inside and (0,
    // 300) is not.
    EXPECT_EQ(PressAndRelease({0, 0}, {50, 20}), 1);
    EXPECT_EQ(PressAndRelease({0, 0}, {0, 300}), 0) << "released outside";
    EXPECT_EQ(PressAndRelease({0, 300}, {0, 0}), 0) << "pressed outside";
    button->interactable = false;
    EXPECT_EQ(PressAndRelease({0, 0}, {0, 0}), 0) << "not interactable";
}

TEST_F(Clicks, AGraphicOnTopTakesTheTouch) {
    // Cover is a sibling made after the button, so it lies on top and its touches do not reach the
    // button. It reaches 25 from the centre, which leaves (80, 0) on the button free.
    ui.Box("Cover", {0, 0}, {50, 50});
    EXPECT_EQ(PressAndRelease({0, 0}, {0, 0}), 0);
    EXPECT_EQ(PressAndRelease({80, 0}, {80, 0}), 1) << "the uncovered part still clicks";
}

TEST_F(Clicks, AChildGraphicClicksItsParentControl) {
    // Unlike a sibling on top, a child graphic passes the click up to the control on its parent.
    ui.Box("Label", {0, 0}, {100, 40}, image->gameObject());
    EXPECT_EQ(PressAndRelease({0, 0}, {0, 0}), 1);
}

TEST_F(Clicks, PressedTintShowsWhileHeld) {
    // The tap starts one frame ahead; with the 3 passed here the finger is still down after two
    // frames and has left after four more.
    ui.input.SetScript(InputSystem::Tap(Time::frameCount() + 1, ui.Centre(), 3));
    ui.Frames(2);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->tint(), button->pressedColor);
    ui.Frames(4);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->tint(), glm::vec4(1));
}

TEST(Controls, PointerEventsToggleAndSliderFollowTheFinger) {
    UiContext ui;
    ui::Image* pad = ui.Box("Pad", {0, 300}, {100, 100});
    auto* events = pad->gameObject()->AddComponent<ui::PointerEvents>();
    std::vector<std::string> seen;
    events->onPointerDown.Add(&seen, 0, [&](const ui::PointerEventData&) { seen.push_back("down"); });
    events->onPointerUp.Add(&seen, 0, [&](const ui::PointerEventData&) { seen.push_back("up"); });
    events->onPointerClick.Add(&seen, 0, [&](const ui::PointerEventData&) { seen.push_back("click"); });

    ui::Image* check = ui.Box("Toggle", {0, 0}, {80, 80});
    auto* toggle = check->gameObject()->AddComponent<ui::Toggle>();
    ui::Image* mark = ui.Box("Mark", {0, 0}, {40, 40}, check->gameObject());
    // Not a target itself, so the touch goes to the toggle's box beneath it.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.Add(&changes, 0, [&](bool on) { changes.push_back(on); });

    ui::Image* track = ui.Box("Slider", {0, -300}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<ui::Slider>();
    GameObject* fill = ui.Add("Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, track->gameObject());
    fill->GetComponent<ui::RectTransform>()->SetPivot({0, 0.5f});
    // The slider shows its value by moving this rectangle's right anchor, which the test reads
    // back as anchorMax.
    slider->fillRect = fill->GetComponent<ui::RectTransform>();

    // One timeline for all three controls: the pad is tapped from frame 1, the toggle from frame
    // 4, and the slider is pressed in frame 8, dragged in 9 and released in 10. The frame counts
    // run below depend on these numbers.
    std::vector<ScriptedInputEvent> script;
    for (auto& tap : InputSystem::Tap(1, ui.Centre({0, 300}))) script.push_back(tap);
    for (auto& tap : InputSystem::Tap(4, ui.Centre())) script.push_back(tap);
    script.push_back({8, {InputEvent::Type::FingerDown, 0, ui.Centre({-100, -300}), 0}});
    script.push_back({9, {InputEvent::Type::FingerMove, 0, ui.Centre({100, -300}), 0}});
    script.push_back({10, {InputEvent::Type::FingerUp, 0, ui.Centre({100, -300}), 0}});
    ui.input.SetScript(script);

    // Stops after both taps and before the slider is touched.
    ui.Frames(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(toggle->isOn);
    // A single entry also shows that one tap reports one change.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(mark->enabled()) << "the check mark shows while on";

    ui.Frames(2);
    // Frame 8 has just run. The track spans -200 to 200, so a press at -100 gives (-100 + 200) /
    // 400 = 0.25; the drag to 100 gives 300 / 400 = 0.75.
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f) << "pressed a quarter of the way along";
    ui.Frames(3);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f) << "dragged to three quarters";
    EXPECT_NEAR(fill->GetComponent<ui::RectTransform>()->anchorMax().x, 0.75f, 1e-4f);

    // Set from code instead of by touch, the toggle must still hide its mark.
    toggle->SetIsOn(false);
    ui.Frames(1);
    EXPECT_FALSE(mark->enabled());
}

}  // namespace
}  // namespace eq::test
