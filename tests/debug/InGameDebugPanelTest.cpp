/*
 * Checks the panel's texts through static calls, then its level timer and its restart and win
 * calls on a live object. The fixture builds that object inactive, so the panel already has its
 * text when activation writes the first time to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "debug/InGameDebugPanel.h"
#include "engine/core/GameObject.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"

namespace {

TEST(InGameDebugPanelTexts, TheLevelTimeIsRoundedSecondsInMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and reads 1:0,
    // not 0:60. Minutes do not carry into hours: 3600 reads 60:0.
    const Case cases[] = {
        {0, "Level Time: 0:0"},     {0.4f, "Level Time: 0:0"},  {0.6f, "Level Time: 0:1"},
        {59.6f, "Level Time: 1:0"}, {65, "Level Time: 1:5"},    {125.2f, "Level Time: 2:5"},
        {3600, "Level Time: 60:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(InGameDebugPanel::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(InGameDebugPanelTexts, GravityShowsEachAxisWithOneDecimal) {
    EXPECT_EQ(InGameDebugPanel::GravityText({0, -9.81f, 0}), "Gravity: (0.0, -9.8, 0.0)");
    // 1.25 is exact in binary, so the tie goes to the even digit, 1.2. 0.05f lies slightly above
    // 0.05 and rounds up to 0.1.
    EXPECT_EQ(InGameDebugPanel::GravityText({1.25f, -25, 0.05f}), "Gravity: (1.2, -25.0, 0.1)");
}

class InGameDebugPanelTest : public FreshSaves {
protected:
    InGameDebugPanelTest() {
        eq::GameObject* object = context.scene.CreateGameObject("Readout");
        object->SetActive(false);
        time = object->AddComponent<eq::ui::Text>();
        panel = object->AddComponent<InGameDebugPanel>();
        panel->time = time;
    }
    // Both handlers are bound to this fixture, so a test that starts listening must also stop
    // before the fixture is destroyed.
    void Listen(bool listen) {
        if (listen) {
            State().onDebugRestart.Add(this, &InGameDebugPanelTest::OnRestart);
            State().onLevelWin.Add(this, &InGameDebugPanelTest::OnWin);
        } else {
            State().onDebugRestart.Remove(this, &InGameDebugPanelTest::OnRestart);
            State().onLevelWin.Remove(this, &InGameDebugPanelTest::OnWin);
        }
    }
    void OnRestart() { heard += "restart "; }
    void OnWin() { heard += "win "; }

    eq::test::SceneContext context;
    eq::ui::Text* time = nullptr;
    InGameDebugPanel* panel = nullptr;
    std::string heard;
};

TEST_F(InGameDebugPanelTest, TheTimerShowsNoughtWhenTheReadoutComesOnAndCountsTheFrames) {
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(time->text, "Level Time: 0:0");
    context.Frames(100, 1.0f / 60);
    EXPECT_NEAR(panel->levelTime, 100.0f / 60, 1e-4f);
    EXPECT_EQ(time->text, "Level Time: 0:2") << "1.67 s round to 2";
    panel->OnHide();
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->levelTime, 0);
    EXPECT_EQ(time->text, "Level Time: 0:0");
}

TEST_F(InGameDebugPanelTest, RestartAndWinAreSentOnlyToListeners) {
    // These two calls run with nobody attached. They must not be kept for later listeners, so
    // heard ends with one of each.
    panel->OnLevelRestart();
    panel->OnLevelWin();
    Listen(true);
    panel->OnLevelRestart();
    panel->OnLevelWin();
    Listen(false);
    EXPECT_EQ(heard, "restart win ");
}

}  // namespace
