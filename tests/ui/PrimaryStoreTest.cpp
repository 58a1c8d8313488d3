/*
 * Runs the shipped character store over a four-character catalogue and checks buying, selecting,
 * the roulette, achievement characters and the looks of buttons and cells. Purchases start at a
 * group's OnBuyButton, which takes the price from the save, picks a locked character of that
 * group's rarity and reports the win through Play(). With one character locked the win is
 * immediate; with more, a roulette runs over several frames first. Catalogue, coins and ownership
 * are set before the page opens, since opening fills the cells and sets the button states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "progression/AchievementManager.h"
#include "ui/UiSceneTest.h"
#include "ui/pages/PrimaryStorePage.h"
#include "ui/pages/PrimaryStorePreview.h"
#include "ui/pages/StoreRoulette.h"
#include "ui/pages/UIDisabledLook.h"
#include "ui/popups/UnlockAchPrimaryPopup.h"

namespace {

StorePrimaryDesign Character(const std::string& name, CoinPrimaryType type) {
    return {name, type, "Characters/Pip", ""};
}

// The shipped store page in the flow fixtures' UI, over a small catalogue: two common characters, one
// rare one and one achievement character, at 100 coins a purchase.
class PrimaryStoreTest : public UiSceneTest {
protected:
    PrimaryStoreTest() {
        StoreSettings& store = DesignData::StoreSettings();
        store.unlockCharacterCoins = 100;
        store.rvCoinsToGive = 40;
        store.storePrimary = {Character("Ann", CoinPrimaryType::Common),
                              Character("Bo", CoinPrimaryType::Common),
                              Character("Cy", CoinPrimaryType::Rare)};
        // Dee exists only in the achievement list, so no coin group can sell this character
        // although the type says Common.
        PrimaryAchivementDesign ach;
        ach.targetToReach = 10;
        ach.achievementDescription = "Fall 10 times";
        ach.characterInfo = Character("Dee", CoinPrimaryType::Common);
        store.achPrimary = {ach};
        cohort->playerEffects.defaultCharacter = "Ann";
        cohort->uiSettings.enablePrimaryAchievementStore = true;
        page = eq::Instantiate(*eq::Resources::Load<eq::Template>("UI/PrimaryStorePage"), root->transform());
        // The manager's page and popup fields are redirected to the shipped instances, so opening
        // through `ui` uses them.
        ui->storePage = page->GetComponent<PrimaryStorePage>();
        popup = eq::Instantiate(*eq::Resources::Load<eq::Template>("UI/UnlockAchPopup"), root->transform());
        ui->unlockAchPopup = popup->GetComponent<UnlockAchPrimaryPopup>();
        // Ann is owned and selected from the start, which leaves Bo as the only locked common
        // character. A single common purchase therefore needs no roulette unless a test adds
        // another character.
        Saved().SetSelectedCharacter("Ann");
        Saved().UnlockCharacter("Ann");
    }

    // The name is a child of the store tab, such as "CommonGroup", and must exist with this
    // component on it.
    CoinSelectPrimaryContainer& Group(const std::string& name) {
        return *page->transform()
                    ->Find("Tabs/Store/" + name)
                    ->gameObject()
                    ->GetComponent<CoinSelectPrimaryContainer>();
    }
    // The second name is a path below the group: coin cells sit under "Cells/", as in "Cells/Ann",
    // while an achievement cell such as "Dee" is a direct child.
    template <class Cell>
    Cell& CellOf(const std::string& group, const std::string& name) {
        return *page->transform()
                    ->Find("Tabs/Store/" + group)
                    ->Find(name)
                    ->gameObject()
                    ->GetComponent<Cell>();
    }
    PrimaryStorePageMultiCoinsTabs& Tab() {
        return *page->transform()
                    ->Find("Tabs/Store")
                    ->gameObject()
                    ->GetComponent<PrimaryStorePageMultiCoinsTabs>();
    }
    bool Unlocked(const std::string& name) { return Saved().IsCharacterUnlocked(name); }
    // Counts 60 frames to a second and adds one to get past the asked moment: 0.5 becomes 31
    // frames.
    void Run(float seconds) { context.Frames(static_cast<int>(seconds * 60) + 1); }

    eq::GameObject* page = nullptr;
    eq::GameObject* popup = nullptr;
};

TEST_F(PrimaryStoreTest, TheRoulettePlanStepsAtTheSlowingTimesAndWinsTheLastHighlight) {
    // Always the first position left: the previous highlight is set aside, so it alternates.
    const RoulettePlan plan = PlanRoulette({0, 1, 2}, 0.1f, 0.05f, 0.9f, [](int low, int) { return low; });
    // The first gap is 0.1 + 0.05 = 0.15 s and each later one is 0.05 s longer: 0.15, 0.20, 0.25,
    // 0.30. The step at 0.9 still falls within the duration, and the win follows one more gap
    // later, at 0.9 + 0.35 = 1.25 s.
    const std::vector<float> times{0, 0.15f, 0.35f, 0.6f, 0.9f};
    ASSERT_EQ(plan.steps.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(plan.steps[i].at, times[i], 1e-5f) << i;
        if (i > 0) {
            // Two equal highlights in a row would look like a roulette that stands still.
            EXPECT_NE(plan.steps[i].button, plan.steps[i - 1].button) << i;
        }
    }
    EXPECT_NEAR(plan.winAt, 1.25f, 1e-5f);
    EXPECT_EQ(plan.winner, plan.steps.back().button);
}

TEST_F(PrimaryStoreTest, ARouletteOfNoTimeWinsAtOnceAndOneThatNeverGrowsStops) {
    const auto first = [](int low, int) { return low; };
    // With no duration there is one highlight and no closing gap, so the win is at 0 and goes to
    // the first button, 3.
    const RoulettePlan none = PlanRoulette({3, 4}, 0.1f, 0.05f, 0, first);
    ASSERT_EQ(none.steps.size(), 1u);
    EXPECT_EQ(none.winAt, 0);
    EXPECT_EQ(none.winner, 3);
    // With a zero gap that never grows, the time stays at 0 and cannot pass the duration of 1, so
    // only a cap on the steps can end the plan.
    const RoulettePlan still = PlanRoulette({3, 4}, 0, 0, 1, first);
    EXPECT_GT(still.steps.size(), 1u);
    EXPECT_LE(still.steps.size(), 256u);
    EXPECT_NE(still.winner, -1);
}

// Buying in the common group, by the coins held and the characters already owned there.
TEST_F(PrimaryStoreTest, BuyingFollowsTheCoinsAndTheCharactersLeftLocked) {
    struct Case {
        const char* name;
        int coins;
        bool ownBo;
        int coinsAfter;
        bool boAfter;
        bool clickableBefore;
        bool clickableAfter;
    };
    // The price is 100, so 250 coins leave 150 after a win. The third row owns Bo already, which
    // leaves nothing to sell: the button is off and a press must cost nothing.
    const Case cases[] = {
        {"too few coins change nothing", 99, false, 99, false, false, false},
        {"the last locked one is won at once", 250, false, 150, true, true, false},
        {"nothing left to win keeps the coins", 250, true, 250, true, false, false},
        {"exactly the price leaves zero", 100, false, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the stored prefs and the loaded save have to be reset, or Bo won in the second row
        // would still be owned in the last. This also wipes the fixture's setup, so Ann is granted
        // and selected again.
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        Saved().SetSelectedCharacter("Ann");
        Saved().UnlockCharacter("Ann");
        if (c.ownBo) Saved().UnlockCharacter("Bo");
        // Set before the page opens, because the button's state is checked right after opening.
        Saved().SetSoftCurrency(c.coins);
        int unlockEvents = 0;
        auto count = [&](CoinPrimaryType type) { unlockEvents += type == CoinPrimaryType::Common; };
        Play().onUnlockCoinPrimary.Add(this, 1, count);
        ui->storePage->OpenPage();
        CoinSelectPrimaryContainer& common = Group("CommonGroup");
        EXPECT_EQ(common.unlockCharacterButton->interactable, c.clickableBefore);

        // Called directly, so it runs even where the button is not clickable; the first and third
        // rows prove that the handler itself refuses the purchase.
        common.OnBuyButton();
        EXPECT_EQ(Saved().SoftCurrency(), c.coinsAfter);
        // The stored value is compared too, as the save object alone would not show that the new
        // balance was written out.
        EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), c.coinsAfter);
        EXPECT_EQ(Unlocked("Bo"), c.boAfter);
        EXPECT_EQ(eq::PlayerPrefs::HasKey("Bo"), c.boAfter) << "saved at the moment it is granted";
        // One event for a character won in this case, none when Bo was owned beforehand or stayed
        // locked.
        EXPECT_EQ(unlockEvents, c.boAfter && !c.ownBo ? 1 : 0);
        EXPECT_EQ(common.unlockCharacterButton->interactable, c.clickableAfter);
        EXPECT_EQ(Saved().SelectedCharacter(), "Ann") << "a purchase does not select";
        Play().onUnlockCoinPrimary.Remove(this, 1);
        // Leaves the store, so that the next case opens it afresh with its own save.
        ui->mainPage->OpenPage();
    }
}

TEST_F(PrimaryStoreTest, TwoLockedRunTheRouletteWithEverythingHeldUntilTheWin) {
    Saved().SetSoftCurrency(250);
    StoreSettings& store = DesignData::StoreSettings();
    // Eve joins Bo as a second locked common character, which is what makes the purchase run a
    // roulette. Added before opening, so that a cell is made for this one too.
    store.storePrimary.push_back(Character("Eve", CoinPrimaryType::Common));
    std::vector<bool> animation;
    Play().onPlayUnlockCoinPrimaryAnim.Add(this, 2, [&](bool play) { animation.push_back(play); });
    ui->storePage->OpenPage();
    CoinSelectPrimaryContainer& common = Group("CommonGroup");

    common.OnBuyButton();
    EXPECT_EQ(Saved().SoftCurrency(), 150) << "paid when the roulette starts";
    EXPECT_EQ(animation, std::vector<bool>{true});
    // Buying, closing, the video and the change of group are all blocked while the roulette runs,
    // since each could disturb a win that is paid for but not yet granted.
    EXPECT_FALSE(common.unlockCharacterButton->interactable);
    EXPECT_FALSE(common.closeButton->interactable);
    EXPECT_FALSE(common.rvButton->interactable);
    EXPECT_FALSE(Tab().rareSelectButton->gameObject()->GetComponent<eq::ui::Button>()->interactable);
    common.OnBuyButton();
    EXPECT_EQ(Saved().SoftCurrency(), 150) << "no second purchase during the roulette";

    // 1.2 s is 73 frames, about 1.22 s, just short of the win at 1.25 s; the 7 frames of the next
    // Run bring it to about 1.33 s.
    Run(1.2f);
    EXPECT_FALSE(Unlocked("Bo") || Unlocked("Eve")) << "not won before 1.25 s";
    Run(0.1f);
    // Unequal flags mean that one is unlocked and the other is not; which one is left to chance.
    EXPECT_NE(Unlocked("Bo"), Unlocked("Eve")) << "exactly one of the two is won";
    EXPECT_EQ(animation, (std::vector<bool>{true, false}));
    EXPECT_TRUE(common.unlockCharacterButton->interactable) << "one is left and 150 coins pay for it";
    EXPECT_TRUE(common.closeButton->interactable);
    EXPECT_TRUE(Tab().rareSelectButton->gameObject()->GetComponent<eq::ui::Button>()->interactable);
    Play().onPlayUnlockCoinPrimaryAnim.Remove(this, 2);
}

TEST_F(PrimaryStoreTest, SelectingSavesAtOnceAndMovesTheHighlightAndThePreview) {
    Saved().UnlockCharacter("Bo");
    ui->storePage->OpenPage();
    auto& ann = CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Ann");
    auto& bo = CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Bo");
    ASSERT_TRUE(Tab().Ch3d) << "the selected character turns in the preview";
    // Kept only to compare addresses; the old preview may be gone after the selection, so it must
    // not be dereferenced.
    const eq::GameObject* before = Tab().Ch3d.get();

    bo.OnStoreChButton();
    EXPECT_EQ(eq::PlayerPrefs::GetString("SelectedCharacter"), "Bo");
    EXPECT_EQ(bo.unlockedUI->backgroundImage->color, bo.unlockedUI->selectColor);
    EXPECT_EQ(ann.unlockedUI->backgroundImage->color, ann.unlockedUI->unselectColor);
    ASSERT_TRUE(Tab().Ch3d);
    EXPECT_NE(Tab().Ch3d.get(), before);
    // Without colliders the preview figure cannot touch anything in the physics world.
    EXPECT_EQ(Tab().Ch3d->GetComponentsInChildren<eq::Collider>(true).size(), 0u) << "an inert copy";

    CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Ann").OnStoreChButton();
    int recreated = 0;
    // Added after the selections, so the count covers only what closing the store sends.
    Play().onRecreateCharacter.Add(this, 3, [&] { ++recreated; });
    ui->mainPage->OpenPage();
    EXPECT_EQ(recreated, 1) << "closing the store rebuilds the player's character";
    EXPECT_EQ(Saved().SelectedCharacter(), "Ann");
    Play().onRecreateCharacter.Remove(this, 3);
}

TEST_F(PrimaryStoreTest, ALockedAchievementCharacterShowsItsProgressAndAVideoUnlocksItUnselected) {
    // The progress is stored under "Ach_" plus the character's name; 3 of the target 10 gives a
    // fill of 0.3 and the text "3/10".
    eq::PlayerPrefs::SetInt("Ach_Dee", 3);
    ui->storePage->OpenPage();
    Tab().OnAchievementSelectButton();
    auto& dee = CellOf<AchPrimaryStoreButton>("Achievements", "Dee");
    EXPECT_FLOAT_EQ(dee.progressFill->fillAmount, 0.3f);

    // Pressing a locked achievement cell opens the popup and does not select the character.
    dee.OnStoreChButton();
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(ui->unlockAchPopup->achProgress->text, "3/10");
    EXPECT_EQ(popup->transform()->Find("Card/Description")->gameObject()->GetComponent<eq::ui::Text>()->text,
              "Fall 10 times")
        << "the catalogue's text when the table has no phrase for the name";

    // The reward arrives within this call, so the unlock can be checked without running frames.
    ui->unlockAchPopup->OnRVButton();
    EXPECT_TRUE(eq::PlayerPrefs::HasKey("Dee"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Saved().SelectedCharacter(), "Ann");
}

TEST_F(PrimaryStoreTest, TheRewardedVideoGivesItsCoinsAndFreesTheUnlockButton) {
    // 70 coins are below the price of 100; the video's 40 bring them to 110, enough to free the
    // button.
    Saved().SetSoftCurrency(70);
    ui->storePage->OpenPage();
    CoinSelectPrimaryContainer& common = Group("CommonGroup");
    EXPECT_FALSE(common.unlockCharacterButton->interactable);
    EXPECT_EQ(common.rvButtonAmount->text, "+40");
    common.OnRVButton();
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), 110);
    EXPECT_TRUE(common.unlockCharacterButton->interactable);
}

// A price the player cannot pay greys the unlock button with everything drawn on it from the
// moment the store opens; the coins of a video make it bright again.
TEST_F(PrimaryStoreTest, AnUnpayablePriceGreysTheUnlockButtonAndAllOnItUntilTheCoinsCome) {
    Saved().SetSoftCurrency(70);
    ui->storePage->OpenPage();
    // The grey look is checked after frames have run, not straight after opening.
    context.Frames(2);
    CoinSelectPrimaryContainer& common = Group("CommonGroup");
    const UIDisabledLook& look = *common.unlockCharacterButton->gameObject()->GetComponent<UIDisabledLook>();
    // Collects the tints of the graphics below the button, leaving out the button's own. It reads
    // them anew on each call, so the same lambda serves before and after the video.
    const auto tints = [&] {
        std::vector<glm::vec4> found;
        for (const eq::ui::Graphic* graphic :
             common.unlockCharacterButton->gameObject()->GetComponentsInChildren<eq::ui::Graphic>(true))
            if (graphic->gameObject() != common.unlockCharacterButton->gameObject()) found.push_back(graphic->tint());
        return found;
    };
    // Without this, the loops over the tints would pass on an empty list and prove nothing.
    ASSERT_FALSE(tints().empty());
    for (const glm::vec4& tint : tints()) EXPECT_EQ(tint, look.tint);

    common.OnRVButton();
    context.Frames(1);
    // A tint of all ones multiplies colours by 1 and so leaves them as drawn.
    for (const glm::vec4& tint : tints()) EXPECT_EQ(tint, glm::vec4(1));
}

// An achievement character has no coin cell to announce it: the store still turns it in the preview,
// at 20 degrees a second, with no coin cell highlighted.
TEST_F(PrimaryStoreTest, AnAchievementCharacterSelectedTurnsInThePreviewAsTheStoreOpens) {
    Saved().UnlockCharacter("Dee");
    Saved().SetSelectedCharacter("Dee");
    ui->storePage->OpenPage();
    ASSERT_TRUE(Tab().Ch3d);
    const auto* turn = Tab().Ch3d->GetComponent<UIStoreChRotation>();
    ASSERT_NE(turn, nullptr);
    EXPECT_FLOAT_EQ(turn->rotSpeed, 20);
    auto& ann = CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Ann");
    // Even Ann, the default character, must not look selected, because the save names Dee.
    EXPECT_EQ(ann.unlockedUI->backgroundImage->color, ann.unlockedUI->unselectColor);

    const glm::quat before = Tab().Ch3d->transform()->localRotation();
    Run(0.5f);
    // Multiplying by the inverse of the earlier rotation leaves only the turn made since then, and
    // glm::angle gives it in radians. The 31 frames come to about 10.3 degrees, within the
    // tolerance of 1.
    const float turned = glm::degrees(glm::angle(Tab().Ch3d->transform()->localRotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 10, 1) << "half a second at 20 degrees a second";
    EXPECT_EQ(Saved().SelectedCharacter(), "Dee");
}

// Each group sells only its own rarity and says which it sold: the common-character achievement
// hears a rare purchase as rare.
TEST_F(PrimaryStoreTest, TheRareGroupSellsItsOwnCharacterAndSaysItIsRare) {
    Saved().SetSoftCurrency(300);
    std::vector<CoinPrimaryType> sold;
    Play().onUnlockCoinPrimary.Add(this, 4, [&](CoinPrimaryType type) { sold.push_back(type); });
    ui->storePage->OpenPage();
    Tab().OnRareChsSelectButton();
    // Cy is the only rare character and still locked, so the win comes at once and no frames need
    // to run.
    Group("RareGroup").OnBuyButton();
    EXPECT_TRUE(Unlocked("Cy"));
    EXPECT_FALSE(Unlocked("Bo")) << "no common character from the rare group";
    EXPECT_EQ(sold, std::vector<CoinPrimaryType>{CoinPrimaryType::Rare});
    EXPECT_EQ(Saved().SoftCurrency(), 200);
    Play().onUnlockCoinPrimary.Remove(this, 4);
}

// The achievement tab's marker tells of a character won by an achievement since the tab was last
// opened; opening the tab clears it, for the main page's marker too.
TEST_F(PrimaryStoreTest, TheAchievementTabsMarkerShowsANewWinUntilTheTabIsOpened) {
    auto* achievements = root->AddComponent<AchievementManager>();
    // Set before the store opens, so that the marker is already due when the page first shows.
    achievements->HasUnlockedAch = true;
    int pressed = 0;
    Play().onPrimaryAchStoreButtonPressed.Add(this, 5, [&] { ++pressed; });
    const std::string marker = "Tabs/Store/GroupTabs/Achievements/Face/Marker";
    ui->storePage->OpenPage();
    // activeInHierarchy also requires every parent to be on, so this means the marker can really
    // be seen and not just that its own flag is set.
    EXPECT_TRUE(page->transform()->Find(marker)->gameObject()->activeInHierarchy());

    Tab().OnAchievementSelectButton();
    EXPECT_FALSE(page->transform()->Find(marker)->gameObject()->activeInHierarchy());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(achievements->HasUnlockedAch);
    // Going to another tab and back proves that the second opening, with the flag already cleared,
    // sends no further event.
    Tab().OnCommonChsSelectButton();
    Tab().OnAchievementSelectButton();
    EXPECT_EQ(pressed, 1) << "said once";
    Play().onPrimaryAchStoreButtonPressed.Remove(this, 5);
}

// A cell with a shipped portrait shows it in its own colours; one without keeps the template's shape.
TEST_F(PrimaryStoreTest, AShippedPortraitShowsInItsOwnColoursAndAMissingOneLeavesTheShape) {
    // Entries 0 and 1 are Ann and Bo, in the order the fixture listed them; the paths must be in
    // place before the page fills its cells.
    DesignData::StoreSettings().storePrimary[0].uiCharacterImage = "Sprites/Characters/Pip";
    DesignData::StoreSettings().storePrimary[1].uiCharacterImage = "Sprites/Characters/NoSuchOne";
    // Ann is owned already, so now both cells belong to owned characters and their unlocked looks
    // can be compared.
    Saved().UnlockCharacter("Bo");
    ui->storePage->OpenPage();
    const eq::ui::Image& ann = *CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Ann").unlockedUI->characterImage;
    const eq::ui::Image& bo = *CellOf<PrimaryStoreButton>("CommonGroup", "Cells/Bo").unlockedUI->characterImage;
    EXPECT_EQ(ann.sprite, "Sprites/Characters/Pip");
    // White leaves the picture's colours unchanged; the template's own colour would tint the
    // portrait.
    EXPECT_EQ(ann.color, glm::vec4(1));
    EXPECT_EQ(bo.sprite, "");
    EXPECT_NE(bo.color, glm::vec4(1)) << "the shape keeps the template's colour";
}

}  // namespace
