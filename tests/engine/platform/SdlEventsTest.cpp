/*
 * Pushes made-up SDL events into SDL's own queue, steps the scene loop and checks what the engine
 * makes of them: pause and resume calls, touches and the quit request. The tests push first and
 * then run a frame, because the events are picked up as the loop steps.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlEvents.h"
#include "support/CallLog.h"

namespace eq {
namespace {

class SdlEventsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
        events = std::make_unique<SdlEvents>(context.scene, input);
        events->SetScreenSize(500, 1000);
        // The event system goes in ahead of the input system it feeds; a finger pushed before a
        // frame is expected as a touch after that one frame.
        context.loop.AddSystem(events.get());
        context.loop.AddSystem(&input);
        auto* log = context.scene.CreateGameObject("log")->AddComponent<test::CallLog>();
        log->calls = &calls;
        log->label = "a";
        // One frame lets the log component get through its start-up calls, which are then dropped
        // so that a test sees just its own.
        context.Frames(1);
        calls.clear();
    }
    void TearDown() override {
        // The event system goes before SDL is shut down beneath it.
        events.reset();
        SDL_Quit();
    }
    static void PushWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        SDL_PushEvent(&event);
    }
    std::vector<std::string> Pauses() const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call == "a.Pause" || call == "a.Resume") found.push_back(call);
        return found;
    }

    // Declared before the context so that it is destroyed after it, as the log component in the
    // scene holds a pointer to it.
    std::vector<std::string> calls;
    test::SceneContext context;
    InputSystem input;
    std::unique_ptr<SdlEvents> events;
};

TEST_F(SdlEventsTest, LosingFocusPausesOnceAndRegainingItResumes) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    context.Frames(1);
    // Two events again stand for one change, so they must give a single Resume.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    context.Frames(1);
    EXPECT_EQ(Pauses(), (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(SdlEventsTest, FingersBecomeTouchesInPixelsFromTheBottomLeftAndQuitIsHeard) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 0;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.1f;
    SDL_PushEvent(&finger);
    context.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL gives finger positions as fractions from the top left, so x is 0.25 * 500 = 125 and y is
    // (1 - 0.1) * 1000 = 900.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 125);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 900);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    context.Frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace eq
