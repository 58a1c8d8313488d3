/*
 * Runs the game manager and the UI tree together in one scene and checks the flow between them:
 * start-up, tap, win, death, debug calls, application pause and gravity. The fixture writes down
 * each state event it listens to with the page current at that moment, so one list shows both the
 * order of events and the page changes. Start-up happens in the first frame, so a test must run a
 * frame before it relies on a cohort or a level. Delays are then crossed in frames of 0.01 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "design/GameSettings.h"
#include "core/TickClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "feedback/AudioManager.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/WinPage.h"

namespace {

using Names = std::vector<std::string>;

// The game manager's object and the UI root in one scene, with the shipped design data; the flow's
// events are written down as they happen, with the page current at that moment.
class GameManagerTest : public FreshSaves {
protected:
    GameManagerTest() {
        flow::Build(flow::GameRoot());
        flow::Build(flow::UiRoot());
        game = GameManager::Instance();
        ui = UIManager::Instance();
        // The listeners go in before any frame runs, because start-up itself raises the cohort and
        // level events that tests look for.
        Note(State().onCohortLoaded, "cohort loaded");
        Note(State().onLevelLoad, "level load");
        Note(State().onLevelStart, "level start");
        Note(State().onLevelWin, "win");
        Note(State().onLevelDie, "die");
    }
    ~GameManagerTest() override {
        // The handlers capture this fixture, so they must leave the events before it goes. Logging
        // is switched back on because start-up can turn it off, and the test clock is dropped
        // because it reads a local variable of a test body.
        for (eq::Event<>* event : noted) event->Remove(this, 1);
        eq::Log::SetEnabled(true);
        TickClock::SetClockForTests(nullptr);
    }

    void Note(eq::Event<>& event, std::string what) {
        // The page name is read when the event fires, not when the handler is added, so the text
        // tells whether a page opened before or after the event.
        event.Add(this, 1, [this, what] { events.push_back(what + " on " + CurrentPage()); });
        noted.push_back(&event);
    }
    std::string CurrentPage() const {
        return ui->currentPage ? ui->currentPage->gameObject()->name() : std::string("no page");
    }
    // Adding 0.5 rounds to the nearest frame count instead of cutting down: 0.95 s gives 95.5, so
    // 95 frames, even if the float product falls slightly short of 95.
    void Seconds(float seconds) { context.Frames(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }
    // Starts up and taps to start the level, with these finish delays.
    void StartPlaying(float winDelay = 1, float gameOverDelay = 0.5f) {
        // The cohort is loaded in this frame, so its delays can only be changed afterwards. The
        // event list is cleared last, so tests see just what follows the level start.
        context.Frames(1);
        DesignData::LoadedCohort()->finish.winPageDelay = winDelay;
        DesignData::LoadedCohort()->finish.gameoverPageDelay = gameOverDelay;
        Play().SendOnTap();
        events.clear();
    }

    eq::test::SceneContext context;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    Names events;
    std::vector<eq::Event<>*> noted;
};

TEST_F(GameManagerTest, StartUpAppliesTheSettingsLoadsTheCohortAndThenOpensTheMainPageWhichBuildsTheLevel) {
    DesignData::Settings().showDebug = false;
    DesignData::Settings().gameSpeed = 1.25f;
    // These three start at the opposite of what is expected below, so the checks prove that
    // start-up changed them.
    eq::Application::SetVSync(true);
    eq::Application::SetTargetFrameRate(30);
    eq::Input::SetMultiTouchEnabled(true);
    EXPECT_EQ(CurrentPage(), "no page");

    context.Frames(1);
    EXPECT_FALSE(eq::Log::Enabled());
    EXPECT_FLOAT_EQ(eq::Time::timeScale(), 1.25f);
    EXPECT_FALSE(eq::Application::vSync());
    EXPECT_EQ(eq::Application::targetFrameRate(), 60);
    EXPECT_FALSE(eq::Input::multiTouchEnabled());
    // The main page is already current when the level load is raised, while the cohort is loaded
    // before any page exists.
    EXPECT_EQ(events, (Names{"cohort loaded on no page", "level load on Main"}));
    ASSERT_NE(DesignData::LoadedCohort(), nullptr);
    EXPECT_EQ(Saved().CohortName(), DesignData::LoadedCohort()->CohortName());
    ASSERT_NE(game->levelManager->level(), nullptr);
    EXPECT_FALSE(game->levelManager->level()->didLevelStart);
    EXPECT_EQ(game->audioManager.get(),
              ui->gameObject()->scene()->Find("Audio")->GetComponent<AudioManager>());
}

TEST_F(GameManagerTest, ATapStartsTheLevelAWinAdvancesAtOnceAndOpensTheWinPageAfterTheCohortDelay) {
    context.Frames(1);
    DesignData::LoadedCohort()->finish.winPageDelay = 1;
    events.clear();
    Play().SendOnTap();
    EXPECT_EQ(events, Names{"level start on InGame"});
    EXPECT_TRUE(game->levelManager->level()->didLevelStart);
    Play().SendOnTap();
    EXPECT_EQ(events.size(), 1u) << "the in-game page does not listen to taps";

    State().SendOnLevelWin();
    // The level index moves on with the win itself, before the win page's delay has passed.
    EXPECT_EQ(Saved().CurrentLevelIndex(), 1);
    // 95 frames end just short of the 1 s delay; the 10 frames after the check bring the total to
    // 105 and pass it.
    Seconds(0.95f);
    EXPECT_EQ(CurrentPage(), "InGame");
    Seconds(0.1f);
    EXPECT_EQ(CurrentPage(), "Win");

    // The way on loads the next level behind the main page.
    ui->levelwinPage->gameObject()->GetComponent<WinPage>()->OnContinueButton();
    EXPECT_EQ(events, (Names{"level start on InGame", "win on InGame", "level load on Main"}));
    EXPECT_EQ(game->levelManager->loadedLevelInfo->levelIndex, 1);
}

TEST_F(GameManagerTest, ADeathOpensTheGameOverPageAfterItsDelayAndKeepsTheLevel) {
    StartPlaying(1, 0.5f);
    State().SendOnLevelDie();
    // The delay is 0.5 s, so the page must still be closed after 45 frames and open after 55.
    Seconds(0.45f);
    EXPECT_EQ(CurrentPage(), "InGame");
    Seconds(0.1f);
    EXPECT_EQ(CurrentPage(), "GameOver");
    EXPECT_EQ(Saved().CurrentLevelIndex(), 0);
}

TEST_F(GameManagerTest, ADebugRestartDuringTheWinDelayShowsTheMainPageAndTheWinPageNeverOpens) {
    StartPlaying(1, 0.5f);
    State().SendOnLevelWin();
    // The restart comes 50 frames into a delay of 100. The 2 s that follow run well past the
    // moment the win page was due, so its opening must have been given up.
    Seconds(0.5f);
    State().SendOnDebugRestart();
    EXPECT_EQ(CurrentPage(), "Main");
    Seconds(2);
    EXPECT_EQ(CurrentPage(), "Main");
    // The debug restart also raises the die event, and does so while the in-game page is still
    // current.
    EXPECT_EQ(events, (Names{"win on InGame", "die on InGame", "level load on Main"}));
    EXPECT_EQ(Saved().CurrentLevelIndex(), 1) << "the win already counted";
}

TEST_F(GameManagerTest, TheDebugEntryPointsReloadTheLevelAndOpenTheMainPageExceptTheSkinChange) {
    StartPlaying();
    game->ChangeEnvironmentSkin("Debug");
    EXPECT_EQ(events, Names{"level load on InGame"}) << "a skin change opens no page";

    events.clear();
    game->SetLevelProgression(4);
    EXPECT_EQ(Saved().CurrentLevelIndex(), 4);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("CurrentLevelIndex"), 4);
    EXPECT_EQ(events, (Names{"level load on InGame", "level load on Main"}))
        << "opening the main page loads again";
    EXPECT_EQ(game->levelManager->loadedLevelInfo->levelIndex, 4);

    events.clear();
    // Naming the cohort that is already loaded still loads it again. The main page is current by
    // now, so both level loads are noted on it.
    game->SetCohortId(DesignData::LoadedCohort()->CohortName());
    EXPECT_EQ(events, (Names{"cohort loaded on Main", "level load on Main", "level load on Main"}));

    events.clear();
    game->ResetProgression();
    EXPECT_EQ(Saved().CurrentLevelIndex(), 0) << "the saved data forgot level 5 with the store";
    // The default of -1 tells a stored 0 from a missing key: after the reset the store must hold
    // level 0.
    EXPECT_EQ(eq::PlayerPrefs::GetInt("CurrentLevelIndex", -1), 0);
    EXPECT_EQ(game->levelManager->loadedLevelInfo->levelIndex, 0);
    EXPECT_EQ(events, (Names{"level load on Main", "level load on Main"}));

    game->SetSoundIndex(1);
    EXPECT_EQ(game->audioManager->soundIndex, 1);
}

TEST_F(GameManagerTest, AnApplicationPauseStampsTheTimeOnlyForEnabledOfflineEarningsNotYetStarted) {
    std::int64_t now = 638'448'912'000'000'000;
    // The clock reads the local by reference, so changing now moves the time without setting the
    // clock again.
    TickClock::SetClockForTests([&now] { return now; });
    context.Frames(1);

    context.scene.SendApplicationPause(true);
    EXPECT_FALSE(Saved().DidOfflineStarted()) << "offline earnings are not enabled (-1)";

    // Level 0 already counts as enabled. With that condition met, the resume below shows that the
    // pause flag alone holds back the stamp.
    Saved().SetIdleCoinsLevel(0);
    context.scene.SendApplicationPause(false);
    EXPECT_FALSE(Saved().DidOfflineStarted()) << "a resume stamps nothing";
    context.scene.SendApplicationPause(true);
    EXPECT_EQ(Saved().LastPause(), now);

    const std::int64_t first = now;
    // An hour passes so that a second stamp would differ from the first and be noticed.
    now += TickClock::kTicksPerHour;
    context.scene.SendApplicationPause(true);
    EXPECT_EQ(Saved().LastPause(), first) << "once started, the stamp stays";
}

TEST_F(GameManagerTest, ALoadedCohortSetsTheGravityOfThePhysicsWorld) {
    eq::PhysicsWorld world(context.loop);
    context.Frames(1);
    // Start-up has already raised the event once, so the new gravity is set on the loaded cohort
    // and the event is sent again by hand to have it applied.
    DesignData::LoadedCohort()->gameplay.gravity = {0, -20, 3};
    State().SendOnCohortLoaded();
    EXPECT_EQ(world.gravity(), (glm::vec3{0, -20, 3}));
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItsWholeObject) {
    eq::GameObject* second = flow::Build(flow::Node("Game2", {{{"type", "GameManager"}}}));
    // The object is marked destroyed as soon as it is built, before a frame runs, so the second
    // manager never gets to start the flow again.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(GameManager::Instance(), game);
    context.Frames(1);
    EXPECT_EQ(events, (Names{"cohort loaded on no page", "level load on Main"})) << "started once";
}

}  // namespace
