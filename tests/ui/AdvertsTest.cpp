/*
 * Checks that a request for an interstitial or a rewarded video gets its completion once, with
 * fake adverts off, on, or without panels. The page tests then follow what hangs on that
 * completion: leaving the win page, and skipping a level from the game over page.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/DebugFakeAds.h"
#include "ui/UiSceneTest.h"
#include "ui/pages/GameOverPage.h"
#include "ui/pages/WinPage.h"

namespace {

class AdvertsTest : public UiSceneTest {
protected:
    // Completions seen: interstitials count, rewarded videos keep their result.
    int interstitials = 0;
    std::vector<bool> rewards;
    // The callbacks may run inside the call or much later, when a panel is closed, so they write
    // to members of the fixture and not to locals.
    void ShowBoth() {
        ui->ShowFakeInterstitial([this] { ++interstitials; });
        ui->ShowRewardedVideo([this](bool watched) { rewards.push_back(watched); });
    }
};

TEST_F(AdvertsTest, WithFakeAdvertsOffBothCompleteWithinTheCallAndTheVideoCountsAsWatched) {
    ShowBoth();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(Shown("Ads/Interstitial"));
    EXPECT_FALSE(Shown("Ads/Rewarded"));
}

TEST_F(AdvertsTest, WithFakeAdvertsOnEachPanelShowsAndCompletesOnceWhenClosed) {
    Saved().enableFakeAds = true;
    ShowBoth();
    EXPECT_EQ(interstitials, 0);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(Shown("Ads/Interstitial"));
    EXPECT_TRUE(Shown("Ads/Rewarded"));

    DebugFakeAds& ads = *ui->debugFakeAds;
    ads.OnCloseInterstitial();
    ads.OnCloseRV();
    // The second close of each panel must not run its completion again, so the counts below stay
    // at one.
    ads.OnCloseInterstitial();
    ads.OnCloseRV();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(Shown("Ads/Interstitial"));
    EXPECT_FALSE(Shown("Ads/Rewarded"));
}

TEST_F(AdvertsTest, TheWinPagesNextButtonShowsAnInterstitialAndThenTheMainPage) {
    Saved().enableFakeAds = true;
    ui->levelwinPage->OpenPage();
    PageAt<WinPage>("Win").OnContinueButton();
    EXPECT_EQ(ui->currentPage, ui->levelwinPage.get()) << "the advert is still showing";
    ui->debugFakeAds->OnCloseInterstitial();
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
}

TEST_F(AdvertsTest, RestartKeepsTheLevelAndAWatchedSkipAdvancesItAndCountsTheSkip) {
    int skips = 0;
    // The listener refers to a local counter, so it is removed under the same key before the test
    // ends.
    Play().onSkipLevel.Add(this, 1, [&skips] { ++skips; });
    Saved().SetCurrentLevelIndex(4);
    auto& gameOver = PageAt<GameOverPage>("GameOver");

    ui->gameoverPage->OpenPage();
    gameOver.OnRestartButton();
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
    EXPECT_EQ(Saved().CurrentLevelIndex(), 4);

    ui->gameoverPage->OpenPage();
    // The result is passed in directly, because with fake adverts off a video counts as watched
    // and OnSkipLevel could not produce a refusal.
    gameOver.OnRewardedCompleted(false);
    EXPECT_EQ(ui->currentPage, ui->gameoverPage.get()) << "an unwatched video grants nothing";
    // The video completes within this call, so the page and the level, 4 to 5, can be checked at
    // once.
    gameOver.OnSkipLevel();
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
    EXPECT_EQ(Saved().CurrentLevelIndex(), 5);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("CurrentLevelIndex"), 5);
    EXPECT_EQ(skips, 1);
    Play().onSkipLevel.Remove(this, 1);
}

TEST_F(AdvertsTest, WithoutAdvertPanelsInTheSceneAdvertsStillComplete) {
    // Both completions must still arrive within the call, just as with fake adverts off.
    ui->debugFakeAds = nullptr;
    ShowBoth();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

}  // namespace
