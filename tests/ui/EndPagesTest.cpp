/*
 * Builds a small UI tree with the win page, the balloon page and the advert panels, and checks
 * what they show, when they show it and what they pay. The fixture sets the cohort's numbers first
 * and builds the tree afterwards, then tests set a score, open a page and run frames until
 * counters, delays and tweens have got where they should. Payments are read from the saved soft
 * currency and compared with the text on the page. Time moves only through the context's frames,
 * so the waits are exact numbers of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/platform/TweenTicker.h"
#include "engine/ui/Text.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/pages/CollectBallonsPage.h"
#include "ui/pages/CollectBallonsTab.h"
#include "ui/pages/LevelWinTabs.h"
#include "ui/rewards/UIBallonPopParticles.h"
#include "ui/rewards/UIBalloonButton.h"
#include "ui/rewards/UICollectMoveTo.h"
#include "ui/rewards/UIRawBackground.h"
#include "ui/UIManager.h"

namespace {

using flow::Node;

nlohmann::json TextNode(const std::string& name) {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", "Text"}}});
}
nlohmann::json ButtonNode(const std::string& name) {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}});
}

// A win tab of each kind, the balloon page with two rows of the game's balloons, and the advert
// panels, under a UI manager; a player and a level manager beside them for the run and the level.
nlohmann::json EndPagesRoot() {
    // The fields name their targets by path from the UI root, so these strings must agree with the
    // names and nesting of the nodes made below.
    const auto winTab = [](const std::string& name, const std::string& type) {
        const std::string at = "Win/Tabs/" + name + "/";
        nlohmann::json fields = {{"type", type},
                                 {"currentScore", at + "Score"},
                                 {"multiplier", at + "Multiplier"},
                                 {"score", at + "Reward"},
                                 {"nextButton", at + "Next"}};
        nlohmann::json children = {TextNode("Score"), TextNode("Multiplier"), TextNode("Reward"),
                                   ButtonNode("Next")};
        // This kind alone has a balloon button and a video offer. For the tab named Rv the label
        // ends up at Win/Tabs/Rv/Rv/Label.
        if (type == "LevelWinTabFinishType2") {
            fields["balloonButton"] = at + "Balloon";
            fields["rvCollect"] = at + "Rv/Label";
            fields["rvCollectButton"] = at + "Rv";
            children.push_back(ButtonNode("Balloon"));
            children.push_back(Node("Rv", {{{"type", "RectTransform"}}}, {TextNode("Label")}));
        }
        return Node(name, {{{"type", "RectTransform"}}, fields}, children, false);
    };
    const std::string tab = "Balloons/Tabs/Tab/";
    // A row starts without balloons and is given the prefab to make them from. The tests expect
    // three in each row.
    const auto row = [](const std::string& name) {
        return Node(name, {{{"type", "RectTransform"}},
                           {{"type", "UIRawBackground"}, {"uiBalloonButtonPrefab", "UI/BalloonButton"}}});
    };
    nlohmann::json balloonTab = Node(
        "Tab",
        {{{"type", "RectTransform"}},
         {{"type", "CollectBallonsTab"},
          {"coinsValue", tab + "Coins"},
          {"coinsEndRect", tab + "Coins"},
          {"continueButton", tab + "Continue"},
          {"openAgainButton", tab + "Again"}}},
        {TextNode("Coins"), row("Row1"), row("Row2"), ButtonNode("Continue"), ButtonNode("Again")}, false);
    nlohmann::json manager = {{"type", "UIManager"},
                              {"levelwinPage", "Win"},
                              {"collectBalloonsPage", "Balloons"},
                              {"debugFakeAds", "Ads"}};
    return Node(
        "UI", {{{"type", "Canvas"}}, manager},
        {Node("Win", {{{"type", "RectTransform"}}, {{"type", "WinPage"}, {"pageTabsContainer", "Win/Tabs"}}},
              {Node("Tabs", {{{"type", "RectTransform"}}},
                    {winTab("Plain", "LevelWinTab"), winTab("Rv", "LevelWinTabFinishType2")})},
              false),
         Node("Balloons",
              {{{"type", "RectTransform"}},
               {{"type", "CollectBallonsPage"}, {"pageTabsContainer", "Balloons/Tabs"}}},
              {Node("Tabs", {{{"type", "RectTransform"}}}, {balloonTab})}, false),
         Node("Ads",
              {{{"type", "DebugFakeAds"},
                {"fakeInterstitial", "Ads/Interstitial"},
                {"fakeRewardedVideo", "Ads/Rewarded"}}},
              {Node("Interstitial"), Node("Rewarded")}),
         Node("Player", {{{"type", "PlayerController"}}}), Node("Levels", {{{"type", "LevelManager"}}})});
}

class EndPagesTest : public FreshSaves {
protected:
    EndPagesTest() {
        cohort = &LoadCohort();
        cohort->finish.rvCollectMultiplier = 3;
        cohort->core.enableBossLevel = true;
        // The art design is optional, so it has to be created before its fields are set through
        // the arrow.
        cohort->artDesign.emplace();
        cohort->artDesign->coinCollectAnim.moveTime = 0.5f;
        cohort->artDesign->coinCollectAnim.moveCurve = eq::AnimationCurve::Linear(0, 0, 1, 1);
        cohort->artDesign->coinCollectAnim.scaleDownCurve = eq::AnimationCurve::Linear(0, 0, 1, 1);
        cohort->artDesign->coinCollectAnim.headerAnimTime = 0.25f;
        cohort->artDesign->coinCollectAnim.headerAnimCurve = eq::AnimationCurve::Linear(0, 0, 1, 1);
        // The tab index counts from one: 2 shows the Rv tab and 1 the Plain one. The delay of 2.5
        // seconds and the limit of three pops are what the waits and counts in the tests are built
        // around.
        SetUISettings(*cohort, {{"levelWinPageTabIndex", 2},
                                {"levelWinShowContinueButtonDelay", 2.5},
                                {"maxBalloonsToPop", 3},
                                {"balloonsPopCoinsToGive", {10, 20, 50}}});
        // The ticker runs as part of the loop, so tweens move on with the frames a test asks for.
        context.loop.AddSystem(&tweens);
        root = flow::Build(EndPagesRoot());
        ui = UIManager::Instance();
        // No level is loaded here, so the info is made by hand. Win writes the boss flag through
        // it and needs it to exist.
        LevelManager::Instance()->loadedLevelInfo = std::make_shared<LevelLoadedInfo>();
    }
    // The tween runner is shared between tests. This body runs before the fixture's members are
    // destroyed, so no tween is left running when the scene goes away.
    ~EndPagesTest() override { eq::TweenRunner::Instance()->KillAll(); }

    // The path must exist, since nothing is checked for null. Hidden nodes are found too, which
    // Shown depends on to report false.
    eq::GameObject* Find(const std::string& path) const {
        return root->transform()->Find(path)->gameObject();
    }
    std::string TextAt(const std::string& path) const {
        return Find(path)->GetComponent<eq::ui::Text>()->text;
    }
    bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
    ScoringSystem& Scoring() { return PlayerController::Instance()->scoring; }
    // Adding a half rounds to the nearest frame, so 2.4 seconds gives 144 frames even if the
    // division lands just below it.
    void Seconds(float seconds) {
        context.Frames(static_cast<int>(seconds / eq::test::SceneContext::kFrame + 0.5f));
    }
    // The score and the boss flag are set before the page opens, because opening it is what starts
    // the display.
    void Win(int score, bool boss = false) {
        Scoring().currentScore = score;
        LevelManager::Instance()->loadedLevelInfo->isBossLevel = boss;
        // The game never opens the win page over itself: leave it first, as the way on does.
        if (ui->currentPage == ui->levelwinPage.get()) ui->collectBalloonsPage->OpenPage();
        ui->levelwinPage->OpenPage();
    }
    // The pointers hold until a row makes new balloons, so a test must ask again after the page is
    // opened again.
    std::vector<UIBalloonButton*> Balloons() const {
        std::vector<UIBalloonButton*> all;
        for (const char* row : {"Balloons/Tabs/Tab/Row1", "Balloons/Tabs/Tab/Row2"})
            for (const eq::Ref<UIBalloonButton>& balloon :
                 Find(row)->GetComponent<UIRawBackground>()->buttons)
                all.push_back(balloon.get());
        return all;
    }

    eq::test::SceneContext context;
    eq::TweenTicker tweens;
    CohortDesign* cohort = nullptr;
    eq::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};

TEST(WinTexts, TheMultiplierReadsAsWrittenAndTheRewardTruncatesTowardZero) {
    struct Case {
        float multiplier;
        int score;
        const char* text;
        int reward;
    };
    // The negative score tells truncation from rounding down: 0.5 x -3 = -1.5 must give -1, not
    // -2. Likewise 1.5 x 57 = 85.5 gives 85.
    for (const Case& c : {Case{1, 57, "X1", 57}, Case{1.5f, 57, "X1.5", 85}, Case{2, 0, "X2", 0},
                          Case{0.5f, -3, "X0.5", -1}, Case{1.25f, 60, "X1.25", 75}}) {
        EXPECT_EQ(win_texts::Multiplier(c.multiplier), c.text);
        EXPECT_EQ(win_texts::Reward(c.multiplier, c.score), c.reward) << c.text << " of " << c.score;
    }
}

TEST_F(EndPagesTest, AScoreOf57ShowsX1AndARewardThatCountsUpTo57) {
    Win(57);
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Score"), "57");
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Multiplier"), "X1");
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Reward"), "0") << "the reward counts rather than jumps";
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Rv/Label"), "X3");
    Seconds(LevelWinTab::kCountUpTime + 0.1f);
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Reward"), "57");
}

TEST_F(EndPagesTest, TheWayOnShowsAfterTheDelayAndABossLevelLeadsToTheBalloonsOnlyWithBossLevelsOn) {
    struct Case {
        bool bossLevels;
        bool boss;
        bool next;
        bool balloon;
    };
    // A boss level with boss levels switched off must behave like an ordinary one and offer the
    // next button.
    for (const Case& c :
         {Case{true, false, true, false}, Case{true, true, false, true}, Case{false, true, true, false}}) {
        cohort->core.enableBossLevel = c.bossLevels;
        Win(10, c.boss);
        // 2.4 seconds stops just short of the 2.5 second delay, and the 0.2 that follow pass it.
        Seconds(2.4f);
        EXPECT_FALSE(Shown("Win/Tabs/Rv/Next"));
        EXPECT_FALSE(Shown("Win/Tabs/Rv/Balloon"));
        Seconds(0.2f);
        EXPECT_EQ(Shown("Win/Tabs/Rv/Next"), c.next) << c.bossLevels << c.boss;
        EXPECT_EQ(Shown("Win/Tabs/Rv/Balloon"), c.balloon) << c.bossLevels << c.boss;
    }
    // The plain layout has no balloon button: a boss level shows it no way on.
    SetUISettings(*cohort, {{"levelWinPageTabIndex", 1}});
    // The last case above left boss levels off, so they are switched on again.
    cohort->core.enableBossLevel = true;
    Win(10, true);
    Seconds(2.6f);
    EXPECT_FALSE(Shown("Win/Tabs/Plain/Next"));
}

TEST_F(EndPagesTest, AWatchedVideoAddsTheExtraOnceHidesItsButtonAndCountsTheRewardUp) {
    struct Case {
        int score;
        int rv;
        int added;
        std::string end;
    };
    // The video pays the multiplier less one, as the score itself is already counted: 60 x (3 - 1)
    // = 120 on top of 60 shows 180, and 57 x (2 - 1) = 57 shows 114.
    for (const Case& c : {Case{60, 3, 120, "180"}, Case{57, 2, 57, "114"}}) {
        cohort->finish.rvCollectMultiplier = c.rv;
        Saved().SetSoftCurrency(0);
        int collected = 0;
        Play().onRVCollected.Add(this, 1, [&collected] { ++collected; });
        Win(c.score);
        // Lets the plain reward finish counting, so the reading taken midway later belongs to the
        // second count.
        Seconds(0.6f);
        auto* tab = Find("Win/Tabs/Rv")->GetComponent<LevelWinTabFinishType2>();
        tab->OnRewardedCompleted(false);
        EXPECT_EQ(Saved().SoftCurrency(), 0) << "an unwatched video grants nothing";
        EXPECT_TRUE(Shown("Win/Tabs/Rv/Rv"));

        // With fake adverts off the video completes inside this call, so the payment and the
        // hidden button can be checked without running a frame.
        tab->OnCollectRv();
        EXPECT_EQ(Saved().SoftCurrency(), c.added);
        EXPECT_TRUE(Scoring().multiplyByRv);
        EXPECT_EQ(collected, 1);
        EXPECT_FALSE(Shown("Win/Tabs/Rv/Rv"));
        // Part of the way through, the text must lie strictly between the score and the total,
        // which shows that it counts up instead of jumping.
        Seconds(0.25f);
        const int midway = std::stoi(TextAt("Win/Tabs/Rv/Reward"));
        EXPECT_GT(midway, c.score);
        EXPECT_LT(midway, std::stoi(c.end));
        Seconds(0.3f);
        EXPECT_EQ(TextAt("Win/Tabs/Rv/Reward"), c.end);
        Play().onRVCollected.Remove(this, 1);
    }
}

TEST_F(EndPagesTest, NoVideoIsOfferedForAMultiplierOfOneAndARolledCollectTruncatesTheProduct) {
    cohort->finish.rvCollectMultiplier = 1;
    Win(57);
    // A multiplier of one would add 57 x 0 = 0 coins, so there is nothing to offer.
    EXPECT_FALSE(Shown("Win/Tabs/Rv/Rv"));

    cohort->finish.rvCollectMultiplier = 3;
    Win(57);
    Find("Win/Tabs/Rv")->GetComponent<LevelWinTabFinishType2>()->OnCollectRollRv(2.5f);
    EXPECT_EQ(Saved().SoftCurrency(), 85) << "1.5 x 57 = 85.5";
    EXPECT_TRUE(Shown("Win/Tabs/Rv/Rv")) << "a rolled collect leaves the video on offer";
    Seconds(0.6f);
    // The shown total is truncated as well: 2.5 x 57 = 142.5 reads 142, which agrees with 57 + 85.
    EXPECT_EQ(TextAt("Win/Tabs/Rv/Reward"), "142");
}

TEST_F(EndPagesTest, ThreePopsAVisitEachPayingAListedAmountThenTheCounterCatchesUpAndTheWayOnShows) {
    Saved().SetSoftCurrency(100);
    ui->collectBalloonsPage->OpenPage();
    context.Frames(1);
    EXPECT_EQ(TextAt("Balloons/Tabs/Tab/Coins"), "100");
    std::vector<UIBalloonButton*> balloons = Balloons();
    ASSERT_EQ(balloons.size(), 6u);
    // All six are pressed within one frame, so the limit must hold at the moment of the press and
    // not after the coins have landed.
    for (UIBalloonButton* balloon : balloons) balloon->OnButtonPressed();
    const auto popped = std::count_if(balloons.begin(), balloons.end(), [](auto* b) { return b->popped(); });
    EXPECT_EQ(popped, 3) << "the fourth press does nothing";
    int paid = 0;
    for (UIBalloonButton* balloon : balloons)
        if (balloon->popped()) {
            // Which amount a balloon pays is not fixed, so the sum is taken from the balloons
            // themselves. Three pops pay between 30 and 150.
            EXPECT_TRUE(std::set<int>({10, 20, 50}).contains(balloon->coins)) << balloon->coins;
            paid += balloon->coins;
        }
    Seconds(1.5f);
    EXPECT_FALSE(Shown("Balloons/Tabs/Tab/Continue")) << "the coins are still on their way";
    Seconds(2);
    EXPECT_EQ(Saved().SoftCurrency(), 100 + paid);
    EXPECT_EQ(TextAt("Balloons/Tabs/Tab/Coins"), std::to_string(100 + paid));
    EXPECT_TRUE(Shown("Balloons/Tabs/Tab/Continue"));
    EXPECT_TRUE(Shown("Balloons/Tabs/Tab/Again"));

    // Opening again makes new balloons and starts the count of pops afresh, so the old pointers
    // are not used past this point.
    Find("Balloons")->GetComponent<CollectBallonsPage>()->OnOpenAgainButton();
    context.Frames(1);
    std::vector<UIBalloonButton*> fresh = Balloons();
    ASSERT_EQ(fresh.size(), 6u);
    EXPECT_TRUE(std::none_of(fresh.begin(), fresh.end(), [](auto* b) { return b->popped(); }));
    for (UIBalloonButton* balloon : fresh) balloon->OnButtonPressed();
    EXPECT_EQ(std::count_if(fresh.begin(), fresh.end(), [](auto* b) { return b->popped(); }), 3);
    EXPECT_FALSE(Shown("Balloons/Tabs/Tab/Continue"));
}

TEST_F(EndPagesTest, ABalloonsCoinsAreCreditedTheirClipsLengthAfterTheBurstEndsAndLeaveOneByOne) {
    ui->collectBalloonsPage->OpenPage();
    context.Frames(1);
    UIBalloonButton* balloon = Balloons().front();
    UIParticles* burst = balloon->popParticles->ps.get();
    float stopped = -1;
    // The handler already there is copied into the lambda before being replaced, and is called
    // after the time is noted. Without that call the balloon's own reaction to the end of the
    // burst would be lost.
    burst->onStopped = [&stopped, old = burst->onStopped] {
        stopped = eq::Time::time();
        old();
    };
    balloon->OnButtonPressed();
    const int before = Saved().SoftCurrency();
    while (stopped < 0) context.Frames(1);
    std::vector<UICollectMoveTo*> coins =
        Find("Balloons/Tabs/Tab/Row1")->GetComponentsInChildren<UICollectMoveTo>();
    ASSERT_FALSE(coins.empty());
    ASSERT_FLOAT_EQ(coins.front()->AnimTime(), 0.5f) << "the game's collect template";
    // Minus one marks a coin that has not been seen moving, just as it marks a credit that has not
    // been seen.
    std::vector<float> leaves(coins.size(), -1);
    float credited = -1;
    while (eq::Time::time() < stopped + 1) {
        context.Frames(1);
        // Keeps the first frame in which the balance differs. It is looked at once a frame, hence
        // the tolerance of one and a half frames below.
        if (credited < 0 && Saved().SoftCurrency() != before) credited = eq::Time::time();
        for (std::size_t i = 0; i < coins.size(); ++i)
            if (leaves[i] < 0 && coins[i]->isMoving) leaves[i] = coins[i]->moveStartTime;
    }
    EXPECT_EQ(Saved().SoftCurrency(), before + balloon->coins);
    EXPECT_NEAR(credited - stopped, 0.5f, 1.5f / 60);
    // The coins set off between 0.5 and 0.8 seconds after the burst. One that did not move still
    // holds -1 and fails the lower bound.
    for (float leave : leaves) {
        EXPECT_GE(leave - stopped, 0.5f - 1.5f / 60);
        EXPECT_LE(leave - stopped, 0.8f + 1.5f / 60);
    }
}

TEST_F(EndPagesTest, ARowAskedTwiceDestroysItsFirstBalloonsBeforeMakingNewOnes) {
    auto* row = Find("Balloons/Tabs/Tab/Row1")->GetComponent<UIRawBackground>();
    // This call is what makes the row's balloons, so the page need not be opened. No coins fly in
    // this test, so no end rect is given.
    row->SendEndRect(nullptr);
    // Has to be a copy, because the second call fills the row's own list with new balloons.
    const std::vector<eq::Ref<UIBalloonButton>> first = row->buttons;
    row->SendEndRect(nullptr);
    ASSERT_EQ(first.size(), 3u);
    for (const eq::Ref<UIBalloonButton>& balloon : first) EXPECT_TRUE(balloon->gameObject()->IsDestroyed());
    ASSERT_EQ(row->buttons.size(), 3u);
    for (const eq::Ref<UIBalloonButton>& balloon : row->buttons)
        EXPECT_FALSE(balloon->gameObject()->IsDestroyed());
}

}  // namespace
