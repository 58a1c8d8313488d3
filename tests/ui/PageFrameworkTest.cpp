/*
 * Drives pages through a UIManager built by the fixture and checks which page is current, which
 * tab and tutorial are shown, and in what order showing and hiding happen. ShowProbe::Calls()
 * gathers the "on" and "off" entries of tabs and tutorials, and the order test pushes its own
 * event entries into the same list, so one comparison proves how they interleave. Handlers go onto
 * Play() under `this` and a number, and come off with the same pair before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UiSceneTest.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/WinPage.h"

namespace {

using Names = std::vector<std::string>;

class PageFrameworkTest : public UiSceneTest {};

TEST_F(PageFrameworkTest, TheCohortChoosesOneTabAndOneTutorialAndAnIndexOutOfRangeShowsTheFirst) {
    struct Case {
        int storedTab, storedTutorial;
        std::string tab, tutorial;
    };
    // Stored one-based; 0 is below the design's range and falls back like an index past the end.
    for (const Case& c : {Case{1, 1, "MainTab1", "MainTutorial1"}, Case{2, 1, "MainTab2", "MainTutorial1"},
                          Case{1, 2, "MainTab1", "MainTutorial2"}, Case{3, 7, "MainTab1", "MainTutorial1"},
                          Case{0, 0, "MainTab1", "MainTutorial1"}}) {
        // The indices must be in the cohort before OpenPage, which reads them. From the second
        // case on, the main page is already current, so this also needs a reopen to apply new
        // indices.
        SetUISettings(*cohort,
                      {{"mainPageTabIndex", c.storedTab}, {"mainPageTutorialIndex", c.storedTutorial}});
        ui->mainPage->OpenPage();
        // Comparing the whole list proves that no other tab is left on beside the expected one.
        EXPECT_EQ(ShownChildren("Main/Tabs"), Names{c.tab}) << c.storedTab;
        EXPECT_EQ(ShownChildren("Main/Tutorials"), Names{c.tutorial}) << c.storedTutorial;
    }
}

TEST_F(PageFrameworkTest, OpeningAPageRunsTheClosingWorkOfTheCurrentOneBeforeTheNewTabShows) {
    std::vector<std::string>& calls = ShowProbe::Calls();
    Play().onCloseWinPage.Add(this, 1, [&calls] { calls.push_back("win page closed"); });
    Play().onEnableBlur.Add(this, 1, [&calls](bool on) { calls.push_back(on ? "blur on" : "blur off"); });

    ui->levelwinPage->OpenPage();
    EXPECT_EQ(ui->currentPage, ui->levelwinPage.get());
    EXPECT_TRUE(Shown("Win"));
    ui->mainPage->OpenPage();

    // Everything from "WinTab1 off" to "blur off" belongs to leaving the win page and must come
    // before "MainTab1 on".
    EXPECT_EQ(calls, (Names{"WinTab1 on", "blur on", "WinTab1 off", "win page closed", "blur off",
                            "MainTab1 on", "MainTutorial1 on"}));
    EXPECT_FALSE(Shown("Win"));
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
    Play().onCloseWinPage.Remove(this, 1);
    Play().onEnableBlur.Remove(this, 1);
}

TEST_F(PageFrameworkTest, ReopeningTheCurrentMainPageKeepsOneTapSubscriptionAndLeavingDropsIt) {
    // Other listeners may already be on onTap, so the counts are compared with this baseline and
    // not with zero.
    const std::size_t before = Play().onTap.Count();
    ui->mainPage->OpenPage();
    ui->mainPage->OpenPage();
    EXPECT_EQ(Play().onTap.Count(), before + 1);
    EXPECT_EQ(ShownChildren("Main/Tabs"), Names{"MainTab1"});
    // A reopen is not skipped: it switches the tab and tutorial off and on again, yet the tap
    // count stays one above the baseline.
    EXPECT_EQ(ShowProbe::Calls(), (Names{"MainTab1 on", "MainTutorial1 on", "MainTab1 off",
                                         "MainTutorial1 off", "MainTab1 on", "MainTutorial1 on"}));

    ui->ingamePage->OpenPage();
    EXPECT_EQ(Play().onTap.Count(), before);
}

TEST_F(PageFrameworkTest, ClosingHidesThePageWithItsTabsAndLeavesItCurrent) {
    ui->mainPage->OpenPage();
    ui->mainPage->ClosePage();
    EXPECT_FALSE(Shown("Main"));
    EXPECT_TRUE(ShownChildren("Main/Tabs").empty());
    EXPECT_TRUE(ShownChildren("Main/Tutorials").empty());
    // So currentPage alone does not tell that a page is visible.
    EXPECT_EQ(ui->currentPage, ui->mainPage.get());
}

TEST_F(PageFrameworkTest, APageWithoutContainersStillOpensAndCloses) {
    auto* bare = context.scene.CreateGameObject("Bare", root->transform())->AddComponent<MenuPage>();
    bare->OpenPage();
    bare->SetTabsAndTutorial(3, 3);
    EXPECT_EQ(ui->currentPage, bare);
    ui->mainPage->OpenPage();
    EXPECT_FALSE(bare->gameObject()->activeSelf());
}

TEST_F(PageFrameworkTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    // No frame runs after the build, so the second manager must be marked destroyed while the
    // scene is being built.
    eq::GameObject* second = flow::Build(flow::Node("SecondUI", {{{"type", "UIManager"}}}));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(UIManager::Instance(), ui);
}

}  // namespace
