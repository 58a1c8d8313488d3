/*
 * Checks that pages and popups other than the main page are built late, one a frame, and that
 * asking for one early builds it on the spot. A table of slots lists them in build order and
 * reaches each through two functions: one asks whether the page is still pending, the other
 * fetches it. Until a page is built, an object of the same name with a PageStandIn holds its place
 * under UI, so the tests can look at both by the same path.
 */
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
    // In sibling order, so comparing two lists also catches a page that was put back in another
    // place.
    for (const eq::Transform* child : object.transform()->children()) names.push_back(child->gameObject()->name());
    return names;
}

// Hides the page's type, so pages and popups fit in one list. Fetching builds a page that is still
// pending, so a test that watches the turns must ask pending first.
struct PageSlot {
    const char* name;
    std::function<bool(const UIManager&)> pending;
    std::function<eq::Component*(const UIManager&)> get;
};

template <class T>
PageSlot Slot(const char* name, LazyPage<T> UIManager::*page) {
    // The lambdas keep the pointer to the member, not a page, so they work on the UIManager of
    // whichever run is passed in.
    return {name, [page](const UIManager& ui) { return (ui.*page).pending(); },
            [page](const UIManager& ui) -> eq::Component* { return (ui.*page).get(); }};
}

// In the order the game builds them, one a frame after the first.
const std::vector<PageSlot>& LatePageSlots() {
    // The position in the list is the page's turn, and the name is its path under UI. A page added
    // to the game's build order needs its entry at the same position here.
    static const std::vector<PageSlot> slots = {
        Slot("InGamePage", &UIManager::ingamePage),
        Slot("WinPage", &UIManager::levelwinPage),
        Slot("GameOverPage", &UIManager::gameoverPage),
        Slot("CollectBallonsPage", &UIManager::collectBalloonsPage),
        Slot("PrimaryStorePage", &UIManager::storePage),
        Slot("SecondaryStorePage", &UIManager::poleStorePage),
        Slot("UnlockAchPopup", &UIManager::unlockAchPopup),
        Slot("UnlockPoleAchPopup", &UIManager::unlockPoleAchPopup),
    };
    return slots;
}

// The real scene's first frame builds only the main page; every other page and popup follows, one a
// frame, in its stand-in's place, so the UI keeps its order (and what draws over what).
TEST(LatePages, TheFirstFrameBuildsOnlyTheMainPageAndTheRestFollowOneAFrameInTheirPlaces) {
    GameRun game;
    game.Frames(1);
    const eq::GameObject* ui = game.Find("UI");
    ASSERT_NE(ui, nullptr);
    const std::vector<std::string> order = ChildNames(*ui);
    ASSERT_NE(game.Find("UI/MainPage")->GetComponent<MenuPage>(), nullptr);
    EXPECT_EQ(game.Find("UI/MainPage")->GetComponent<PageStandIn>(), nullptr);
    const UIManager& manager = *UIManager::Instance();
    for (const PageSlot& slot : LatePageSlots()) {
        EXPECT_TRUE(slot.pending(manager)) << slot.name << " is built in the first frame";
        EXPECT_NE(game.Find(std::string("UI/") + slot.name)->GetComponent<PageStandIn>(), nullptr) << slot.name;
    }

    // After each frame exactly one more slot is done. With next at 2, three frames have followed
    // the first: slots 0 to 2 are built and 3 to 7 still pending. Only then is the page fetched,
    // so the fetch cannot be what built it.
    for (std::size_t next = 0; next < LatePageSlots().size(); ++next) {
        game.Frames(1);
        for (std::size_t i = 0; i < LatePageSlots().size(); ++i)
            EXPECT_EQ(LatePageSlots()[i].pending(manager), i > next)
                << LatePageSlots()[i].name << " after frame " << game.frame();
        const PageSlot& built = LatePageSlots()[next];
        eq::Component* page = built.get(manager);
        ASSERT_NE(page, nullptr) << built.name;
        EXPECT_EQ(game.Find(std::string("UI/") + built.name), page->gameObject()) << built.name;
        EXPECT_FALSE(page->gameObject()->activeSelf()) << built.name << " is hidden until it is opened";
    }
    game.Frames(1);
    EXPECT_EQ(ChildNames(*ui), order);
}

// A page asked for before its turn is built at once, and only once.
TEST(LatePages, APageAskedForBeforeItsTurnIsBuiltAtOnce) {
    GameRun game;
    game.Frames(1);
    UIManager& manager = *UIManager::Instance();
    ASSERT_TRUE(manager.storePage.pending());
    // No frame runs between this and the check of the path, so the page must already stand in the
    // scene when the call returns.
    MenuPage* store = manager.storePage.get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(game.Find("UI/PrimaryStorePage"), store->gameObject());
    EXPECT_EQ(manager.storePage.get(), store);
    // Nine frames, enough for all eight turns, this page's own included; the page must come
    // through them as the same object.
    game.Frames(static_cast<int>(LatePageSlots().size()) + 1);
    EXPECT_EQ(manager.storePage.get(), store);
    for (const PageSlot& slot : LatePageSlots()) EXPECT_FALSE(slot.pending(manager)) << slot.name;
}

// Asking whether a popup is built does not build it.
TEST(LatePages, AskingWhetherAPageIsBuiltBuildsNothing) {
    GameRun game;
    game.Frames(1);
    UIManager* manager = UIManager::Instance();
    EXPECT_EQ(manager->unlockAchPopup.built(), nullptr);
    EXPECT_NE(game.Find("UI/UnlockAchPopup")->GetComponent<PageStandIn>(), nullptr);
    EXPECT_EQ(manager->mainPage.built(), manager->mainPage.get());
    // Fetching does build it, and from then on built gives the same page. This line has to come
    // before the next, which relies on the popup being there.
    EXPECT_NE(manager->unlockAchPopup.get(), nullptr);
    EXPECT_EQ(manager->unlockAchPopup.built(), manager->unlockAchPopup.get());
}

}  // namespace
