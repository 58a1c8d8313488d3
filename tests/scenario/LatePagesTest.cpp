#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/PageStandIn.h"
#include "ui/UIManager.h"

namespace {

std::vector<std::string> ChildNames(const eq::GameObject& object) {
    std::vector<std::string> names;
    for (const eq::Transform* child : object.transform()->children()) names.push_back(child->gameObject()->name());
    return names;
}

// The real scene starts with only the main page built; every other page and popup is built when it is
// first asked for, in its stand-in's place, so the UI keeps its order (and what draws over what).
TEST(LatePages, OnlyTheMainPageIsBuiltAtStartAndTheRestTakeTheirPlacesWhenFirstAskedFor) {
    GameRun game;
    game.Frames(2);
    const eq::GameObject* ui = game.Find("UI");
    ASSERT_NE(ui, nullptr);
    const std::vector<std::string> order = ChildNames(*ui);
    ASSERT_NE(game.Find("UI/MainPage")->GetComponent<MenuPage>(), nullptr);
    EXPECT_EQ(game.Find("UI/MainPage")->GetComponent<PageStandIn>(), nullptr);

    UIManager* manager = UIManager::Instance();
    const struct {
        const char* name;
        std::function<eq::Component*()> ask;
    } pages[] = {
        {"InGamePage", [&] { return manager->ingamePage.get(); }},
        {"WinPage", [&] { return manager->levelwinPage.get(); }},
        {"GameOverPage", [&] { return manager->gameoverPage.get(); }},
        {"CollectBallonsPage", [&] { return manager->collectBalloonsPage.get(); }},
        {"PrimaryStorePage", [&] { return manager->storePage.get(); }},
        {"SecondaryStorePage", [&] { return manager->poleStorePage.get(); }},
        {"UnlockAchPopup", [&] { return manager->unlockAchPopup.get(); }},
        {"UnlockPoleAchPopup", [&] { return manager->unlockPoleAchPopup.get(); }},
    };
    for (const auto& page : pages) {
        const std::string path = std::string("UI/") + page.name;
        eq::GameObject* standIn = game.Find(path);
        ASSERT_NE(standIn, nullptr) << page.name;
        EXPECT_NE(standIn->GetComponent<PageStandIn>(), nullptr) << page.name << " is built before it is asked for";
        EXPECT_FALSE(standIn->activeSelf()) << page.name;

        eq::Component* made = page.ask();
        ASSERT_NE(made, nullptr) << page.name;
        EXPECT_EQ(page.ask(), made) << page.name << " is built once";
        EXPECT_EQ(game.Find(path), made->gameObject()) << page.name;
        EXPECT_FALSE(made->gameObject()->activeSelf()) << page.name << " is hidden until it is opened";
        game.Frames(1);
        EXPECT_EQ(ChildNames(*ui), order) << "after " << page.name;
    }
    EXPECT_EQ(ChildNames(*ui), order);
}

// Asking whether a popup is built does not build it.
TEST(LatePages, AskingWhetherAPageIsBuiltBuildsNothing) {
    GameRun game;
    game.Frames(2);
    UIManager* manager = UIManager::Instance();
    EXPECT_EQ(manager->unlockAchPopup.built(), nullptr);
    EXPECT_NE(game.Find("UI/UnlockAchPopup")->GetComponent<PageStandIn>(), nullptr);
    EXPECT_EQ(manager->mainPage.built(), manager->mainPage.get());
    EXPECT_NE(manager->unlockAchPopup.get(), nullptr);
    EXPECT_EQ(manager->unlockAchPopup.built(), manager->unlockAchPopup.get());
}

}  // namespace
