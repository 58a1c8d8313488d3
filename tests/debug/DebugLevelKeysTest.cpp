/*
 * Checks that the W and D keys end a running level as won or lost, and do nothing when no level
 * runs. Key events go through a real input system in the frame loop, and the endings are recorded
 * in the order they are raised.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "debug/DebugLevelKeys.h"
#include "engine/input/InputSystem.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"

namespace {

class DebugLevelKeysTest : public FreshSaves {
protected:
    DebugLevelKeysTest() {
        context.loop.AddSystem(&input);
        context.scene.CreateGameObject("Keys")->AddComponent<DebugLevelKeys>();
        State().onLevelWin.Add(this, 1, [this] { ends.push_back("win"); });
        State().onLevelDie.Add(this, 1, [this] { ends.push_back("die"); });
    }
    ~DebugLevelKeysTest() override {
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        State().onLevelWin.Remove(this, 1);
        State().onLevelDie.Remove(this, 1);
    }
    void Press(int key) {
        // Queued events are handled when a frame runs; releasing the key in a frame of its own
        // lets the next Press count as new.
        input.Queue({eq::InputEvent::Type::KeyDown, 0, {}, key});
        context.Frames(1);
        input.Queue({eq::InputEvent::Type::KeyUp, 0, {}, key});
        context.Frames(1);
    }

    eq::test::SceneContext context;
    eq::InputSystem input;
    std::vector<std::string> ends;
};

TEST_F(DebugLevelKeysTest, WWinsAndDLosesOnlyWhileALevelRuns) {
    Press(SDLK_w);
    EXPECT_TRUE(ends.empty()) << "no level has started";
    State().SendOnLevelStart();
    Press(SDLK_w);
    Press(SDLK_d);
    EXPECT_EQ(ends, std::vector<std::string>{"win"}) << "the won level is over";
    State().SendOnLevelStart();
    Press(SDLK_d);
    Press(SDLK_w);
    EXPECT_EQ(ends, (std::vector<std::string>{"win", "die"}));
}

}  // namespace
