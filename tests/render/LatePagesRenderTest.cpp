#include <gtest/gtest.h>

#include <string>

#include "render/ScreenshotRun.h"
#include "ui/UIManager.h"

namespace {

struct Moment {
    const char* name;
    int frame;
    std::string touches;
};

// Pages are built after the first frame, one a frame, or when first asked for. Built with the scene
// instead, as they all were before, the game draws the very same pictures: the main page, and the in-game page over
// level 1 a few seconds in, its progress bar read in the turn it always had.
class LatePagesRender : public testing::TestWithParam<Moment>, protected ScreenshotRun {
protected:
    eq::Image ShotOf(bool builtWithTheScene) {
        const Moment& moment = GetParam();
        eq::Image taken;
        const auto buildAll = [builtWithTheScene] {
            UIManager* ui = UIManager::Instance();
            if (!builtWithTheScene || !ui) return;
            for (LazyPage<MenuPage> UIManager::*page :
                 {&UIManager::mainPage, &UIManager::ingamePage, &UIManager::gameoverPage, &UIManager::levelwinPage,
                  &UIManager::collectBalloonsPage, &UIManager::storePage, &UIManager::poleStorePage})
                EXPECT_NE((ui->*page).get(), nullptr);
            EXPECT_NE(ui->unlockAchPopup.get(), nullptr);
            EXPECT_NE(ui->unlockPoleAchPopup.get(), nullptr);
        };
        Shoot({.name = std::string("late-pages-") + moment.name + (builtWithTheScene ? "-early" : "-late"),
               .frame = moment.frame,
               .touches = moment.touches},
              {}, buildAll);
        taken = shot;
        Close();
        return taken;
    }
};

TEST_P(LatePagesRender, PagesBuiltWhenFirstShownDrawAsPagesBuiltWithTheScene) {
    eq::Image late;
    eq::Image early;
    ASSERT_NO_FATAL_FAILURE(late = ShotOf(false));
    ASSERT_NO_FATAL_FAILURE(early = ShotOf(true));
    ASSERT_EQ(late.width, early.width);
    ASSERT_EQ(late.height, early.height);
    int differing = 0;
    for (std::size_t i = 0; i < late.rgba.size(); i += 4)
        if (late.rgba[i] != early.rgba[i] || late.rgba[i + 1] != early.rgba[i + 1] ||
            late.rgba[i + 2] != early.rgba[i + 2])
            ++differing;
    EXPECT_EQ(differing, 0) << "pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Moments, LatePagesRender,
                         testing::Values(Moment{"main", 20, ""},
                                         Moment{"in-game", 200, "10 down 270 720\n11 up 270 720\n"}),
                         [](const testing::TestParamInfo<Moment>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
