/*
 * Drives InputSystem with scripted or queued events and checks the touch phases and key states
 * that the game sees. The fixture adds the system to the loop and records one list of phases per
 * Update, so script frame 1 is found at frames[0]. Multi-touch and the capture tests are static
 * settings of Input that outlast a test, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/CallLog.h"

namespace eq {
namespace {

using Type = InputEvent::Type;

struct PhaseRecorder : Component {
    std::vector<std::vector<TouchPhase>>* frames = nullptr;
    void Update() override {
        // A frame without touches still adds an empty list, which keeps the index in step with the
        // frame number.
        std::vector<TouchPhase> phases;
        for (const Touch& touch : Input::touches()) phases.push_back(touch.phase);
        frames->push_back(phases);
    }
};

class InputPhases : public testing::Test {
protected:
    // Multi-touch is set here and not assumed, as the setting is shared by all tests in the
    // process.
    InputPhases() {
        context.loop.AddSystem(&input);
        context.scene.CreateGameObject("recorder")->AddComponent<PhaseRecorder>()->frames = &frames;
        Input::SetMultiTouchEnabled(true);
    }
    // Declared before the context, so it is destroyed after the scene whose recorder points at it.
    std::vector<std::vector<TouchPhase>> frames;
    test::SceneContext context;
    InputSystem input;
};

TEST_F(InputPhases, PressMoveHoldRelease) {
    input.SetScript({{2, {Type::FingerDown, 0, {10, 10}}},
                     {3, {Type::FingerMove, 0, {15, 10}}},
                     {5, {Type::FingerUp, 0, {15, 10}}}});
    context.Frames(6);
    using P = TouchPhase;
    // Frame 4 has no event, so the held finger reads Stationary. The release in frame 5 is still
    // seen as Ended, and the touch is gone in frame 6.
    EXPECT_EQ(frames,
              (std::vector<std::vector<P>>{{}, {P::Began}, {P::Moved}, {P::Stationary}, {P::Ended}, {}}));
}

TEST_F(InputPhases, DownAndUpInOneFrameStillBeginsThenEnds) {
    input.SetScript({{1, {Type::FingerDown, 0, {1, 1}}}, {1, {Type::FingerUp, 0, {1, 1}}}});
    context.Frames(3);
    using P = TouchPhase;
    // A touch shows one phase a frame, so the release waits: Began in frame 1, Ended in frame 2.
    EXPECT_EQ(frames, (std::vector<std::vector<P>>{{P::Began}, {P::Ended}, {}}));
}

TEST_F(InputPhases, SecondFingerIsDroppedWithoutMultiTouchAndCancelEnds) {
    Input::SetMultiTouchEnabled(false);
    input.SetScript({{1, {Type::FingerDown, 0, {1, 1}}},
                     {1, {Type::FingerDown, 1, {5, 5}}},
                     {2, {Type::FingerCancel, 0, {1, 1}}}});
    context.Frames(3);
    using P = TouchPhase;
    EXPECT_EQ(frames[0], (std::vector<P>{P::Began}));
    EXPECT_EQ(frames[1], (std::vector<P>{P::Canceled}));
    Input::SetMultiTouchEnabled(true);
}

TEST_F(InputPhases, FingersAndKeysThatAPanelCapturesNeverReachTheGame) {
    bool typing = false;
    // The first test is asked about finger positions, the second about keys. It holds typing by
    // reference, so the assignment further down takes effect without setting the tests again.
    Input::SetCaptureTests([](glm::vec2 at) { return at.x < 100; }, [&] { return typing; });
    input.SetScript({{1, {Type::FingerDown, 0, {50, 50}}},   // over the panel
                     {1, {Type::FingerDown, 1, {300, 50}}},  // over the game
                     {2, {Type::FingerMove, 0, {400, 50}}},
                     {3, {Type::FingerUp, 0, {400, 50}}}});
    context.Frames(4);
    using P = TouchPhase;
    // The one phase in each frame is finger 1's. Finger 0 went down over the panel and stays
    // captured until it lifts, even at x 400, outside the panel.
    EXPECT_EQ(frames,
              (std::vector<std::vector<P>>{{P::Began}, {P::Stationary}, {P::Stationary}, {P::Stationary}}));

    typing = true;
    input.Queue({Type::KeyDown, 0, {}, 'w'});
    context.Frames(1);
    EXPECT_FALSE(Input::GetKey('w'));
    // The key test refers to a local variable, so it must not stay in Input after this test
    // returns.
    Input::SetCaptureTests(nullptr, nullptr);
}

TEST_F(InputPhases, KeysGoDownOnceAndStayHeld) {
    input.Queue({Type::KeyDown, 0, {}, 'r'});
    context.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown('r'));
    EXPECT_TRUE(Input::GetKey('r'));
    context.Frames(1);
    // GetKeyDown holds for the frame of the press alone, GetKey until the key comes up.
    EXPECT_FALSE(Input::GetKeyDown('r'));
    EXPECT_TRUE(Input::GetKey('r'));
    input.Queue({Type::KeyUp, 0, {}, 'r'});
    context.Frames(1);
    EXPECT_FALSE(Input::GetKey('r'));
}

}  // namespace
}  // namespace eq
