#include <gtest/gtest.h>

#include "engine/assets/AssetTestSupport.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/PageStandIn.h"
#include "ui/UIManager.h"
#include "ui/pages/WinPage.h"

namespace {

class PageStandInTest : public FreshSaves {
protected:
    eq::test::SceneContext context;
};

// What a page field can hold: the page itself, a stand-in (built on first use), a stand-in whose
// template does not load (no page, logged, the stand-in left as it was), or neither (no page).
TEST_F(PageStandInTest, APageFieldGivesThePageItHoldsOrBuildsAndNothingWhenThereIsNone) {
    LoadCohort();
    eq::GameObject* root = flow::Build(flow::Node(
        "UI",
        {{{"type", "UIManager"},
          {"mainPage", "Plain"},
          {"levelwinPage", "Win"},
          {"storePage", "Broken"},
          {"poleStorePage", "Empty"}}},
        {flow::Page("Plain", "MainPage", 1),
         flow::Node("Win", {{{"type", "PageStandIn"}, {"page", "UI/WinPage"}}}, {}, false),
         flow::Node("Broken", {{{"type", "PageStandIn"}, {"page", "UI/NoSuchPage"}}}, {}, false),
         flow::Node("Empty", {}, {}, false)}));
    ASSERT_NE(root, nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);

    EXPECT_EQ(ui->mainPage.built(), root->transform()->Find("Plain")->GetComponent<MenuPage>());
    EXPECT_EQ(ui->mainPage.get(), ui->mainPage.built());

    EXPECT_EQ(ui->levelwinPage.built(), nullptr);
    MenuPage* win = ui->levelwinPage.get();
    ASSERT_NE(win, nullptr);
    EXPECT_NE(dynamic_cast<WinPage*>(win), nullptr);
    EXPECT_EQ(win->gameObject()->name(), "Win");
    EXPECT_EQ(ui->levelwinPage.built(), win);

    {
        eq::test::LogCapture log;
        EXPECT_EQ(ui->storePage.get(), nullptr);
        EXPECT_TRUE(log.Contains("no page template at \"UI/NoSuchPage\" for Broken"));
    }
    EXPECT_NE(root->transform()->Find("Broken")->GetComponent<PageStandIn>(), nullptr);
    EXPECT_EQ(ui->poleStorePage.get(), nullptr);
    EXPECT_FALSE(ui->poleStorePage);
}

}  // namespace
