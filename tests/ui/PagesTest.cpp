/*
 * Presses the pages' buttons by calling their handlers directly and checks what follows: the page
 * that becomes current, the panels shown, the time scale, and the events sent through Play(). The
 * pages come from the fixture's UI, and settings are changed before a page opens, because opening
 * is when they take effect. Counters and lists captured by the event handlers are locals of the
 * test, so each handler is removed before the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/GameSettings.h"
#include "engine/core/Time.h"
#include "ui/UiSceneTest.h"
#include "ui/pages/CollectBallonsPage.h"
#include "ui/pages/InGamePage.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/StorePages.h"
#include "ui/popups/UnlockSecondaryAchPopup.h"

namespace {

class PagesTest : public UiSceneTest {};

TEST_F(PagesTest, TheDebugButtonAndTheInGameDebugPanelShowExactlyWithShowDebug) {
    // The shown state comes first, so the second round proves that reopening hides what the first
    // one showed.
    for (bool showDebug : {true, false}) {
        DesignData::Settings().showDebug = showDebug;
        ui->mainPage->OpenPage();
        EXPECT_EQ(Shown("Main/DebugButton"), showDebug);
        ui->ingamePage->OpenPage();
        EXPECT_EQ(Shown("InGame/Debug"), showDebug);
    }
}

TEST_F(PagesTest, TheDebugButtonTogglesTheDebugPanelAndBringsAHiddenUIBack) {
    auto& main = PageAt<MainPage>("Main");
    ui->mainPage->OpenPage();
    main.OnDebugButton();
    EXPECT_TRUE(Shown("Main/DebugPanel"));
    // With the UI switched off, the same press has to do two things: close the open panel and
    // enable the UI again.
    ui->EnableUI(false);
    main.OnDebugButton();
    EXPECT_FALSE(Shown("Main/DebugPanel"));
    EXPECT_TRUE(ui->IsUIEnabled());
}

TEST_F(PagesTest, PauseFreezesTimeUntilResumeAndABackgroundPausePausesOnlyDuringPlay) {
    // A speed other than 1 tells a resume that restores the game's speed from one that merely
    // resets the scale to 1.
    DesignData::Settings().gameSpeed = 1.5f;
    auto& inGame = PageAt<InGamePage>("InGame");
    ui->mainPage->OpenPage();
    // The main page is current here, so the pause message must leave both the scale and the pause
    // panel alone.
    context.scene.SendApplicationPause(true);
    EXPECT_FLOAT_EQ(eq::Time::timeScale(), 1);
    EXPECT_FALSE(Shown("InGame/Pause"));

    ui->ingamePage->OpenPage();
    context.scene.SendApplicationPause(true);
    EXPECT_TRUE(Shown("InGame/Pause"));
    EXPECT_FLOAT_EQ(eq::Time::timeScale(), 0);
    context.scene.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(eq::Time::timeScale(), 0) << "coming back waits for the resume button";

    inGame.OnResumeGame();
    EXPECT_FALSE(Shown("InGame/Pause"));
    EXPECT_FLOAT_EQ(eq::Time::timeScale(), 1.5f);
}

TEST_F(PagesTest, TheBalloonPageCountsPopsUpToTheCohortLimitPerVisit) {
    // Two pops are allowed: CanCollectBallons is true before the first and the second, and false
    // after them.
    cohort->uiSettings.maxBalloonsToPop = 2;
    ui->collectBalloonsPage->OpenPage();
    EXPECT_EQ(ShownChildren("Balloons/Tabs"), std::vector<std::string>{"BalloonsTab1"});
    for (int pop = 0; pop < 2; ++pop) {
        EXPECT_TRUE(ui->CanCollectBallons());
        Play().SendOnBalloonsButtonPressed();
    }
    EXPECT_FALSE(ui->CanCollectBallons());

    PageAt<CollectBallonsPage>("Balloons").OnOpenAgainButton();
    EXPECT_TRUE(ui->CanCollectBallons()) << "a watched video opens a fresh visit";
    ui->mainPage->OpenPage();
    // Read after the page has closed, so the comparison holds whatever closing itself does to the
    // count.
    const int popped = PageAt<CollectBallonsPage>("Balloons").collectedBallons;
    Play().SendOnBalloonsButtonPressed();
    EXPECT_EQ(PageAt<CollectBallonsPage>("Balloons").collectedBallons, popped) << "closed, it counts nothing";
}

TEST_F(PagesTest, TheCharacterStoreRebuildsTheCharacterBeforeClosingAndBothStoresLeadToTheMainPage) {
    std::vector<std::string>& calls = ShowProbe::Calls();
    // Sharing the probe's list places the rebuild between "StoreTab2 on" and "StoreTab2 off": it
    // happens while the store's tab is still shown.
    Play().onRecreateCharacter.Add(this, 1, [&calls] { calls.push_back("recreate"); });
    SetUISettings(*cohort, {{"storePageTabIndex", 2}});
    PageAt<MainPage>("Main").OnStoreButton();
    EXPECT_EQ(ui->currentPage, ui->storePage.get());
    PageAt<PrimaryStorePage>("Store").OnCloseButton();
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"StoreTab2 on", "recreate", "StoreTab2 off", "MainTab1 on",
                                               "MainTutorial1 on"}));

    int polePresses = 0;
    Play().onSecondaryAchButtonPressed.Add(this, 2, [&polePresses] { ++polePresses; });
    PageAt<MainPage>("Main").OnPoleStoreButton();
    EXPECT_EQ(ui->currentPage, ui->poleStorePage.get());
    // Going to the pole store announces the press exactly once.
    EXPECT_EQ(polePresses, 1);
    PageAt<SecondaryStorePage>("PoleStore").OnCloseButton();
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
    Play().onRecreateCharacter.Remove(this, 1);
    Play().onSecondaryAchButtonPressed.Remove(this, 2);
}

TEST_F(PagesTest, ClosingThePolePopupHidesItAndSaysSo) {
    int closed = 0;
    Play().onSecondaryAchPopupClosed.Add(this, 1, [&closed] { ++closed; });
    // Switched on directly and not through Open, so only Close is under test.
    Find("PolePopup")->SetActive(true);
    ui->unlockPoleAchPopup->Close();
    EXPECT_FALSE(Shown("PolePopup"));
    EXPECT_EQ(closed, 1);
    Play().onSecondaryAchPopupClosed.Remove(this, 1);
}

}  // namespace
