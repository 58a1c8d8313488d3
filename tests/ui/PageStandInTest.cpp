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
// file is no template (no page, logged, the stand-in left as it was), or neither (no page).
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
         flow::Node("Broken", {{{"type", "PageStandIn"}, {"page", "Settings/GameSettings"}}}, {}, false),
         flow::Node("Empty", {}, {}, false)}));
    ASSERT_NE(root, nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);

    EXPECT_EQ(ui->mainPage.built(), root->transform()->Find("Plain")->GetComponent<MenuPage>());
    EXPECT_EQ(ui->mainPage.get(), ui->mainPage.built());

    // Asked before get(), since that call builds the page and would make this check fail.
    EXPECT_EQ(ui->levelwinPage.built(), nullptr);
    MenuPage* win = ui->levelwinPage.get();
    ASSERT_NE(win, nullptr);
    EXPECT_NE(dynamic_cast<WinPage*>(win), nullptr);
    // The built page is found under the node name the scene gave it, "Win", and later built()
    // calls return that same page.
    EXPECT_EQ(win->gameObject()->name(), "Win");
    EXPECT_EQ(ui->levelwinPage.built(), win);

    {
        // The capture lives only in this block, so the message must come from this one get().
        eq::test::LogCapture log;
        EXPECT_EQ(ui->storePage.get(), nullptr);
        EXPECT_TRUE(log.Contains("no page template at \"Settings/GameSettings\" for Broken"));
    }
    EXPECT_NE(root->transform()->Find("Broken")->GetComponent<PageStandIn>(), nullptr);
    EXPECT_EQ(ui->poleStorePage.get(), nullptr);
    EXPECT_FALSE(ui->poleStorePage);
}

// A stand-in naming no file, or a path that is refused, is reported where the scene writes it.
TEST_F(PageStandInTest, AStandInNamingNoTemplateIsReportedWhereItIsWritten) {
    flow::RegisterEverything();
    // A null error marks a path that must be accepted.
    const struct {
        const char* page;
        const char* error;
    } cases[] = {
        {"UI/NoSuchPage", "test scene: /components/0/page: expected an existing template, got \"UI/NoSuchPage\""},
        {"../UI/WinPage", "test scene: /components/0/page: refused resource path \"../UI/WinPage\": it contains \"..\""},
        {"UI/WinPage", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<eq::AssetError> errors;
        eq::Template source;
        eq::JsonReader reader("test scene", errors);
        eq::JsonCodec<eq::Template>::Read(flow::Node("Win", {{{"type", "PageStandIn"}, {"page", c.page}}}, {}, false),
                                          source, reader);
        // Reading the JSON must succeed even for the bad paths: the page path is checked only by
        // Instantiate below, which adds to the same list.
        ASSERT_TRUE(errors.empty()) << c.page;
        eq::Instantiate(source, context.scene, nullptr, errors);
        if (!c.error) {
            EXPECT_TRUE(errors.empty()) << c.page;
            continue;
        }
        // An assert, because front() on an empty vector is undefined.
        ASSERT_EQ(errors.size(), 1u) << c.page;
        EXPECT_EQ(errors.front().ToString(), c.error);
    }
}

}  // namespace
