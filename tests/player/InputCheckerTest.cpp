/*
 * Plays written touch scripts through the input system into an input checker and compares the
 * taps, holds and releases it sends, each with its frame number, with an expected list. CheckerRig
 * builds the scene, listens to the shared gameplay events and notes what it hears, while the tests
 * choose the script, the frame time and the play state. Frame time matters because holds follow
 * physics steps and not frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchScript.h"
#include "player/InputChecker.h"
#include "support/CallLog.h"

namespace {

// An input checker alone in a scene, fed a touch script, with the UI over the left 100 pixels;
// what it sends is heard as "<frame> <event>", frames counted from 0 as in the script.
class CheckerRig {
public:
    explicit CheckerRig(PlayerState _state) : state(_state) {
        eq::Input::SetMultiTouchEnabled(true);
        eq::Input::SetPointerOverUITest([](int fingerId) {
            // The test is given only a finger's id, so the position is looked up among the current
            // touches; an unknown finger counts as not over the UI.
            for (const eq::Touch& touch : eq::Input::touches())
                if (touch.fingerId == fingerId) return touch.position.x < 100;
            return false;
        });
        // The player feeds the input system, so it is added ahead of it.
        context.loop.AddSystem(&player);
        context.loop.AddSystem(&input);
        checker = context.scene.CreateGameObject("InputChecker")->AddComponent<InputChecker>();
        // The state is read at the time of the call, so a test can end play in the middle of a
        // script by changing the rig's field.
        checker->playState = [this] { return state; };
        GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
        events.onTap.Add(this, 1, [this] { Note("tap"); });
        events.onHold.Add(this, 1, [this] { Note("hold"); });
        events.onRelease.Add(this, 1, [this] { Note("release"); });
    }
    // The events outlive the rig, and their handlers hold its address, so a handler left behind
    // would write into a destroyed rig when the next case sends something.
    ~CheckerRig() {
        GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
        events.onTap.Remove(this, 1);
        events.onHold.Remove(this, 1);
        events.onRelease.Remove(this, 1);
        eq::Input::SetPointerOverUITest(nullptr);
    }
    CheckerRig(const CheckerRig&) = delete;
    CheckerRig& operator=(const CheckerRig&) = delete;

    void Play(const char* script) {
        const eq::TouchScriptParse parse = eq::ParseTouchScript(script);
        EXPECT_EQ(parse.error, "");
        player.Play(parse.lines);
    }

    eq::test::SceneContext context;
    eq::InputSystem input;
    eq::TouchScriptPlayer player{input, [] { return eq::WindowMapping{{540, 960}, {540, 960}}; }};
    InputChecker* checker = nullptr;
    PlayerState state;
    std::vector<std::string> heard;

private:
    void Note(const char* event) {
        // The frame count is already 1 during the first frame, so one is taken off to match the
        // script.
        heard.push_back(std::to_string(eq::Time::frameCount() - 1) + " " + event);
    }
};

TEST(InputChecker, OneFingerTapsHoldsEveryPhysicsStepAndReleasesOnlyOverTheGameAndBeforeTheEnd) {
    struct Case {
        const char* what;
        float frameTime;
        const char* script;
        int endsAt;  // the frame from which play is over, -1 for never
        std::vector<std::string> heard;
    };
    // A physics step is 0.02 s. Two frames of 1/240 s come to about 0.008 s, so a touch that short
    // sees no step and sends no hold.
    const float oneStep = 0.02f, twoSteps = 0.04f, noStep = 1.0f / 240;
    const Case cases[] = {
        {"a step a frame",
         oneStep,
         "0 down 300 500\n3 up 300 500",
         -1,
         {"0 tap", "1 hold", "2 hold", "3 release"}},
        {"two steps a frame; moving holds too",
         twoSteps,
         "0 down 300 500\n1 move 310 500\n2 up 310 500",
         -1,
         {"0 tap", "1 hold", "1 hold", "2 release"}},
        {"no step inside the touch", noStep, "0 down 300 500\n1 up 300 500", -1, {"0 tap", "1 release"}},
        {"a second finger silences both; the first lifting sends no release",
         oneStep,
         "0 down 300 500\n2 down 400 500 1\n4 up 300 500\n6 up 400 500 1",
         -1,
         {"0 tap", "1 hold", "5 hold", "6 release"}},
        {"a touch over the UI, and one lifting over it",
         oneStep,
         "0 down 50 500\n1 up 50 500\n3 down 300 500\n5 move 50 500\n6 up 50 500\n8 down 300 500\n9 up 300 "
         "500",
         -1,
         {"3 tap", "4 hold", "5 hold", "8 tap", "9 release"}},
        {"a cancelled touch sends no release; the next one taps",
         oneStep,
         "0 down 300 500\n2 cancel 300 500\n4 down 300 500\n5 up 300 500",
         -1,
         {"0 tap", "1 hold", "4 tap", "5 release"}},
        {"nothing once play is over",
         oneStep,
         "0 down 300 500\n4 up 300 500\n6 down 300 500\n7 up 300 500",
         2,
         {"0 tap", "1 hold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case starts with an empty list and no finger still down from the case
        // before.
        CheckerRig rig(PlayerState::Playing);
        rig.Play(c.script);
        // The longest script ends at frame 9, so 12 frames also catch events that come too late.
        for (int frame = 0; frame < 12; ++frame) {
            // The state changes before the frame runs, so with 2 the frame numbered 2 is already
            // silent.
            if (frame == c.endsAt) rig.state = PlayerState::AfterPlaying;
            rig.context.Frames(1, c.frameTime);
        }
        EXPECT_EQ(rig.heard, c.heard);
    }
}

TEST(InputChecker, ListensBeforeTheLevelStartsAndACancelledTouchLeavesTheInputHeld) {
    CheckerRig rig(PlayerState::WaitingToStart);
    rig.Play("0 down 300 500\n2 cancel 300 500");
    rig.context.Frames(4, 0.02f);
    // Frames 2 and 3 add nothing: the cancel stops the holds without a release, although the
    // checker still reports input.
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"0 tap", "1 hold"}));
    EXPECT_TRUE(rig.checker->hasInput());
}

}  // namespace
