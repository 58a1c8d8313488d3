/*
 * Feeds scripted touches to the running game and checks the exact order of the tap, hold and
 * release events it raises. A helper component logs the physics steps of the same frames, and the
 * expected hold events are built from that log. The listeners are added before RunGame, because
 * the whole run happens inside that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

// The frame's physics steps, each heard as "<frame> step".
struct StepLog : eq::Component {
    // Must be set as soon as the component is added: FixedUpdate uses it without a null check.
    std::vector<std::string>* heard = nullptr;
    // The frame count is already one ahead while a frame runs, so subtracting one gives the
    // script's numbering.
    void FixedUpdate() override { heard->push_back(std::to_string(eq::Time::frameCount() - 1) + " step"); }
};

std::string Page() {
    const MenuPage* page = UIManager::Instance()->currentPage.get();
    return page ? page->gameObject()->name() : "none";
}

TEST(TouchPlay, ATapOnTheMainPageStartsTheLevelThenAHeldFingerHoldsEveryPhysicsStepUntilItLifts) {
    std::vector<std::string> heard;
    GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    events.onTap.Add(&heard, 1,
                     [&] { heard.push_back(std::to_string(eq::Time::frameCount() - 1) + " tap"); });
    events.onHold.Add(&heard, 1,
                      [&] { heard.push_back(std::to_string(eq::Time::frameCount() - 1) + " hold"); });
    events.onRelease.Add(&heard, 1,
                         [&] { heard.push_back(std::to_string(eq::Time::frameCount() - 1) + " release"); });

    std::vector<std::string> steps;
    const auto game =
        RunGame({.frames = 40,
                 .script = "5 down 270 480\n6 up 270 480\n20 down 270 480\n25 up 270 480\n",
                 .after = {
                     {4, [](GameRun&) { EXPECT_EQ(Page(), "MainPage"); }},
                     {5, [](GameRun&) { EXPECT_EQ(Page(), "InGamePage"); }},
                     {19,
                      [&](GameRun& run) {
                          // Made after frame 19 and switched off after frame 30, so the log covers
                          // the whole second touch, from 20 to 25.
                          run.app().scene().CreateGameObject("Steps")->AddComponent<StepLog>()->heard =
                              &steps;
                      }},
                     {30, [&](GameRun& run) { run.app().scene().Find("Steps")->SetActive(false); }},
                 }});
    // The listeners refer to a local vector, so they must be gone before the test returns.
    events.onTap.Remove(&heard, 1);
    events.onHold.Remove(&heard, 1);
    events.onRelease.Remove(&heard, 1);

    std::vector<std::string> expected{"5 tap", "6 release", "20 tap"};
    for (const std::string& step : steps) {
        // The number parse stops at the space, so "21 step" gives 21.
        const int frame = std::stoi(step);
        // Holds are expected in frames 21 to 24: the frame of the press gives a tap and the frame
        // of the lift a release.
        if (frame > 20 && frame < 25) expected.push_back(std::to_string(frame) + " hold");
    }
    expected.push_back("25 release");
    EXPECT_EQ(heard, expected);
    // Four frames last about 0.067 seconds, enough for three steps of 0.02. Without this check an
    // empty step log would let the comparison pass with no hold at all.
    EXPECT_GE(expected.size(), 3u + 3u + 1u)
        << "four frames of a sixtieth hold over three steps of a fiftieth";
}

}  // namespace
