/*
 * Checks the widgets that sit on the main page's tabs and overlays. The bonus level grouping is
 * tested as a plain function; the other tests build a small tree from JSON, which wakes its active
 * components, and then drive these by direct calls or through the shared game events. Results are
 * read back as texts, colours and active flags. The widgets take their input from the loaded
 * cohort and the saved progress, so a test changes those first and only then enables the widget,
 * calls it or sends the event that makes it look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "progression/AchievementManager.h"
#include "ui/UiSceneTest.h"
#include "ui/pages/FirstPlayTutorial.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/MainPageTabs.h"
#include "ui/pages/UIBonusLevelProgression.h"
#include "ui/pages/UICountingText.h"
#include "ui/pages/UILevelProgression.h"
#include "ui/pages/UISettingsMenu.h"

namespace {

// Levels are numbered from 1 and a boss level comes every `pace` levels. With pace 5, level 5
// still belongs to 1..5 and level 6 opens 6..10; with pace 3, level 7 follows boss level 6 and
// gives 7..9.
TEST(BonusLevelGroups, TheCellsRunFromAfterTheLastBossLevelToTheNextOne) {
    struct Case {
        int pace, display, first, last;
    };
    const Case cases[] = {
        {5, 1, 1, 5},  {5, 4, 1, 5},   {5, 5, 1, 5},  // the boss level closes its own group
        {5, 6, 6, 10}, {5, 10, 6, 10}, {5, 11, 11, 15}, {1, 3, 3, 3}, {3, 7, 7, 9},
    };
    for (const Case& c : cases) {
        const BonusLevelGroup group = BonusLevelGroupOf(c.pace, c.display);
        EXPECT_EQ(group.first, c.first) << "pace " << c.pace << " level " << c.display;
        EXPECT_EQ(group.last, c.last) << "pace " << c.pace << " level " << c.display;
    }
    // A pace of 0 names no boss level, so there is no group to show and the result has to say so
    // itself.
    EXPECT_TRUE(BonusLevelGroupOf(0, 3).empty());
}

// Scene trees of the main page's parts, each built from the real templates where there is one.
class MainPagePartsTest : public UiSceneTest {
protected:
    eq::GameObject* BuildPart(const nlohmann::json& tree) { return flow::Build(tree); }

    static nlohmann::json TextNode(const std::string& name) {
        return flow::Node(name, {{{"type", "RectTransform"}}, {{"type", "Text"}}});
    }
    // An empty path reads the object's own text. The path must exist and lead to an object with a
    // Text, because neither result is checked before use.
    static std::string TextIn(eq::GameObject* object, const std::string& path = "") {
        eq::Transform* found = path.empty() ? object->transform() : object->transform()->Find(path);
        return found->gameObject()->GetComponent<eq::ui::Text>()->text;
    }
};

TEST_F(MainPagePartsTest, TheCellsOfAGroupShowTheirNumbersColoursAndTheBossLookOnTheLast) {
    cohort->core.bossLevelPace = 5;
    eq::GameObject* row = BuildPart(
        flow::Node("Row", {{{"type", "RectTransform"}},
                           {{"type", "UIBonusLevelProgression"}, {"bonusLevelPrefab", "UI/LevelCell"}}}));
    auto& cells = *row->GetComponent<UIBonusLevelProgression>();

    struct Case {
        bool bossLevels;
        int display;
        std::vector<std::string> numbers;
        // Counted from 0 within the group, so it is the level minus the group's first: level 8 in
        // 6..10 is cell 2.
        int current;  // the cell in the current colour
        // "Boss" expects the bonus container on the last cell, "Plain" the normal look without
        // bonus.
        const char* lastLook;
    };
    const Case cases[] = {
        {true, 1, {"1", "2", "3", "4", "5"}, 0, "Boss"},     // first start
        {true, 5, {"1", "2", "3", "4", "5"}, 4, "Boss"},     // the boss level itself
        {true, 6, {"6", "7", "8", "9", "10"}, 0, "Boss"},    // the next group
        {false, 8, {"6", "7", "8", "9", "10"}, 2, "Plain"},  // no boss levels: a plain last cell
    };
    for (const Case& c : cases) {
        cohort->core.enableBossLevel = c.bossLevels;
        cells.SetupFor(c.display);
        // This has to stop the test on a mismatch, since the loop below indexes the list by the
        // expected count.
        ASSERT_EQ(cells.bonusElementList.size(), c.numbers.size()) << "level " << c.display;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            UIBonusLevelElement& cell = *cells.bonusElementList[i];
            const bool last = i + 1 == c.numbers.size();
            EXPECT_EQ(cell.level->text, c.numbers[i]);
            // The last cell never uses the ordinary container, even without boss levels; it has
            // two looks of its own, checked below.
            EXPECT_EQ(cell.normalLevelContainer->activeSelf(), !last);
            // Cells before the current one count as completed and those after it as still to come.
            // For level 8, cells 6 and 7 are completed, 8 is current, 9 and 10 are incomplete.
            const glm::vec4 expected = static_cast<int>(i) == c.current  ? cells.currentLevelColor
                                       : static_cast<int>(i) < c.current ? cells.completedLevelsColor
                                                                         : cells.incompletedLevelsColor;
            EXPECT_EQ(cell.background->color, expected) << "level " << c.display << " cell " << i;
            if (last) {
                EXPECT_EQ(cell.bonusLevelContainer->activeSelf(), std::string(c.lastLook) == "Boss");
                EXPECT_EQ(cell.normalLevelWithoutBonus->activeSelf(), std::string(c.lastLook) == "Plain");
            }
        }
    }
    // The references are copied because the next SetupFor fills the list anew. An old cell passes
    // if its reference has become empty or its object is switched off, so the check doesn't depend
    // on when the object is destroyed.
    std::vector<eq::Ref<UIBonusLevelElement>> old = cells.bonusElementList;
    cells.SetupFor(6);
    for (const auto& cell : old) EXPECT_TRUE(!cell || !cell->gameObject()->activeSelf()) << "old cells go";
    // A pace of 0 must also clear the cells of the group shown before, not just add none.
    cohort->core.bossLevelPace = 0;
    cells.SetupFor(3);
    EXPECT_TRUE(cells.bonusElementList.empty());
}

TEST_F(MainPagePartsTest, TheProgressBarShowsThisLevelAndTheNextAndFillsWithinItsEnds) {
    eq::GameObject* bar = BuildPart(flow::Node(
        "Bar",
        {{{"type", "UILevelProgression"},
          {"currentLevel", "Current"},
          {"nextLevel", "Next"},
          {"fill", "Fill"},
          {"playerIndicator", "Marker"}}},
        {TextNode("Current"), TextNode("Next"),
         flow::Node("Fill", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"imageType", "Filled"}}}),
         flow::Node("Marker", {{{"type", "RectTransform"}}})}));
    auto& progression = *bar->GetComponent<UILevelProgression>();
    // With true as the second argument the player marker ends up hidden, though the tree was built
    // with it active.
    progression.ShowLevel(9, true);
    EXPECT_EQ(TextIn(bar, "Current"), "9");
    EXPECT_EQ(TextIn(bar, "Next"), "10");
    EXPECT_FALSE(bar->transform()->Find("Marker")->gameObject()->activeSelf());

    struct Case {
        float travelled, length, fill;
    };
    // The fill is the distance travelled over the level's length, kept within 0 and 1: 30 of 120
    // gives 0.25, 200 of 120 stops at 1 and -4 stays at 0. A length of 0 must give an empty bar
    // rather than a division by zero.
    for (const Case& c :
         {Case{0, 120, 0}, Case{30, 120, 0.25f}, Case{200, 120, 1}, Case{-4, 120, 0}, Case{5, 0, 0}}) {
        progression.ShowProgress(c.travelled, c.length);
        EXPECT_FLOAT_EQ(progression.fill->fillAmount, c.fill) << c.travelled << " of " << c.length;
    }
}

TEST_F(MainPagePartsTest, ACountingNumberShowsItsFirstValueAtOnceThenCountsWithoutOvershooting) {
    eq::GameObject* coins = BuildPart(
        flow::Node("Coins", {{{"type", "RectTransform"}}, {{"type", "Text"}}, {{"type", "UICountingText"}}}));
    // Show is handed the text and not the counter; the counter sits on the same object. The first
    // value appears without a frame having run.
    UICountingText::Show(coins->GetComponent<eq::ui::Text>(), 40);
    EXPECT_EQ(TextIn(coins), "40");

    UICountingText::Show(coins->GetComponent<eq::ui::Text>(), 140);
    std::vector<int> seen;
    // One reading is taken per frame, so the whole count from 40 to 140 can be judged afterwards.
    for (int frame = 0; frame < 60; ++frame) {
        context.Frames(1);
        seen.push_back(std::stoi(TextIn(coins)));
    }
    EXPECT_GT(seen.size(), 3u);
    EXPECT_LT(seen.front(), 140) << "it counts rather than jumps";
    // Readings that never fall and end at 140 can't have gone past it on the way.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 140);

    UICountingText::Show(coins->GetComponent<eq::ui::Text>(), 90);
    // No frame runs between Show and hiding, so the text has to reach 90 without any counting
    // steps.
    coins->SetActive(false);
    EXPECT_EQ(TextIn(coins), "90") << "hidden, it lands on its value";
}

TEST_F(MainPagePartsTest, TheBonusTabShowsTheStoresAndMarkersTheCohortAndAchievementsAllow) {
    Saved().SetBestScore(57);
    // The tab is built inactive so that the achievements and the cohort's settings below are in
    // place before it is first enabled.
    eq::GameObject* tab = BuildPart(
        flow::Node("Tab",
                   {{{"type", "BonusLevelTab"},
                     {"bestScore", "Best"},
                     {"softCurrency", "Coins"},
                     {"characterStoreButton", "Characters"},
                     {"poleStoreButton", "Poles"},
                     {"achUnlock", "Characters/Mark"},
                     {"poleStoreAchUnlock", "Poles/Mark"}}},
                   {TextNode("Best"), TextNode("Coins"), flow::Node("Characters", {}, {flow::Node("Mark")}),
                    flow::Node("Poles", {}, {flow::Node("Mark")})},
                   false));
    const auto shown = [tab](const std::string& path) {
        return tab->transform()->Find(path)->gameObject()->activeSelf();
    };

    // The tab's JSON holds no reference to this manager; it only has to exist in the scene before
    // the tab is shown.
    auto& achievements = *context.scene.CreateGameObject("Achievements")->AddComponent<AchievementManager>();
    achievements.HasUnlockedAch = true;
    // An achievement is already unlocked here, so only the switched-off achievement store can be
    // keeping the character marker hidden.
    SetUISettings(*cohort, {{"enablePrimaryStore", true},
                            {"enablePrimaryAchievementStore", false},
                            {"enableSecondaryAchievementStore", false}});
    tab->SetActive(true);
    EXPECT_EQ(TextIn(tab, "Best"), "Best: 57");
    EXPECT_TRUE(shown("Characters"));
    EXPECT_FALSE(shown("Poles"));
    EXPECT_FALSE(shown("Characters/Mark")) << "the character marker needs the achievement store";

    SetUISettings(*cohort,
                  {{"enablePrimaryAchievementStore", true}, {"enableSecondaryAchievementStore", true}});
    achievements.ShowPoleStorePlus = true;
    Saved().SetSoftCurrency(12);
    // The event makes the visible tab read everything again, not only the coins, so the new
    // settings and the pole marker flag must be set before it is sent.
    Play().SendOnSoftCurrencyChanged();
    EXPECT_TRUE(shown("Poles"));
    EXPECT_TRUE(shown("Characters/Mark"));
    EXPECT_TRUE(shown("Poles/Mark"));

    tab->SetActive(false);
    // A tab that still listened would now switch the pole marker off. Its own active flag is read,
    // which hiding the tab above it doesn't change.
    achievements.ShowPoleStorePlus = false;
    Play().SendOnSoftCurrencyChanged();
    EXPECT_TRUE(shown("Poles/Mark")) << "a hidden tab no longer listens";
}

TEST_F(MainPagePartsTest, TheSwitchesStartWithSoundOnAndVibrationOffAndOnlySwitchingVibrationOffBuzzes) {
    eq::GameObject* menu = BuildPart(flow::Node(
        "Menu",
        {{{"type", "UISoundButton"}, {"soundOn", "SoundOn"}, {"soundOff", "SoundOff"}},
         {{"type", "UIVibrationButton"}, {"vibrationOn", "VibOn"}, {"vibrationOff", "VibOff"}}},
        {flow::Node("SoundOn"), flow::Node("SoundOff"), flow::Node("VibOn"), flow::Node("VibOff")}));
    const auto shown = [menu](const std::string& path) {
        return menu->transform()->Find(path)->gameObject()->activeSelf();
    };
    std::vector<std::string> pressed;
    // The callback writes to a local vector, so it is removed at the end with the same owner and
    // number before that vector goes.
    Play().onPageButtonPressed.Add(this, 1, [&pressed](const std::string& name) { pressed.push_back(name); });

    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));
    EXPECT_FALSE(shown("VibOn"));
    EXPECT_TRUE(shown("VibOff"));

    // The handlers are named after the state shown when pressed: OnVibrationOff switches vibration
    // on, and OnVibrationOn and OnSoundOn switch theirs off.
    menu->GetComponent<UIVibrationButton>()->OnVibrationOff();
    EXPECT_TRUE(Saved().IsVibrationOn());
    EXPECT_EQ(eq::Haptics::plainVibrations(), 0);
    menu->GetComponent<UIVibrationButton>()->OnVibrationOn();
    EXPECT_FALSE(Saved().IsVibrationOn());
    EXPECT_EQ(eq::Haptics::plainVibrations(), 1);
    menu->GetComponent<UISoundButton>()->OnSoundOn();
    EXPECT_FALSE(Saved().IsSoundOn());
    EXPECT_TRUE(shown("SoundOff"));
    EXPECT_FALSE(shown("SoundOn"));
    // Each press is announced by the switch's name, whichever way it was turned.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Vibration", "Vibration", "Sound"}));
    Play().onPageButtonPressed.Remove(this, 1);
}

TEST_F(MainPagePartsTest, TheSettingsButtonOpensAndClosesTheMenuAndAFourSecondHoldTogglesTheDebugPanelOnce) {
    eq::GameObject* menu = BuildPart(flow::Node(
        "Settings",
        {{{"type", "UISettingsElement"}, {"menuContainer", "Content"}}, {{"type", "UISettingsButton"}}},
        {flow::Node("Content")}));
    auto& element = *menu->GetComponent<UISettingsElement>();
    // The content is built active, so it is the settings element that closes the menu when it
    // wakes.
    EXPECT_FALSE(menu->transform()->Find("Content")->gameObject()->activeSelf());
    element.OnSettingsButton();
    EXPECT_TRUE(element.isOpen);
    EXPECT_TRUE(menu->transform()->Find("Content")->gameObject()->activeSelf());
    element.OnSettingsButton();
    EXPECT_FALSE(element.isOpen);

    // The debug panel toggled below belongs to the fixture's main page, not to the menu built
    // here.
    ui->mainPage->OpenPage();
    auto& button = *menu->GetComponent<UISettingsButton>();
    button.OnPointerDown({});
    // Count is given the seconds directly, so no frames are needed: 3.9 stays short of the four
    // seconds and 0.1 more reaches them.
    button.Count(3.9f);
    EXPECT_FALSE(Shown("Main/DebugPanel"));
    button.Count(0.1f);
    EXPECT_TRUE(Shown("Main/DebugPanel"));
    button.Count(10);
    EXPECT_TRUE(Shown("Main/DebugPanel")) << "one hold toggles once";
    button.OnPointerUp({});
    button.OnPointerDown({});
    // Two seconds held and three after the lift would make five, enough for another toggle if the
    // count went on.
    button.Count(2);
    button.OnPointerUp({});
    button.Count(3);
    EXPECT_TRUE(Shown("Main/DebugPanel")) << "the count stops when the finger lifts";
}

TEST_F(MainPagePartsTest, TheTutorialTeachesTheHoldUntilTheFirstLevelIsWon) {
    eq::GameObject* page = BuildPart(
        flow::Node("Overlay", {{{"type", "FirstPlayTutorial"}, {"firstPlay", "Hold"}, {"regular", "Tap"}}},
                   {flow::Node("Hold"), flow::Node("Tap")}, false));
    // The same class is used in two ways: the overlay picks one of two texts when shown, while
    // this one, with duringPlay set, follows the level and touch events. It is built active so
    // that it hears them, with both hints hidden.
    eq::GameObject* play =
        BuildPart(flow::Node("Hints",
                             {{{"type", "FirstPlayTutorial"},
                               {"duringPlay", true},
                               {"holdHint", "Hold"},
                               {"releaseHint", "Release"}}},
                             {flow::Node("Hold", {}, {}, false), flow::Node("Release", {}, {}, false)}));
    const auto shown = [](eq::GameObject* root, const std::string& path) {
        return root->transform()->Find(path)->gameObject()->activeSelf();
    };

    page->SetActive(true);
    EXPECT_TRUE(shown(page, "Hold"));
    EXPECT_FALSE(shown(page, "Tap"));

    // While the level runs exactly one hint shows: hold until the tap, release until the finger
    // lifts, then hold again. Dying clears both.
    State().SendOnLevelStart();
    EXPECT_TRUE(shown(play, "Hold"));
    Play().SendOnTap();
    EXPECT_FALSE(shown(play, "Hold"));
    EXPECT_TRUE(shown(play, "Release"));
    Play().SendOnRelease();
    EXPECT_TRUE(shown(play, "Hold"));
    State().SendOnLevelDie();
    EXPECT_FALSE(shown(play, "Hold"));
    EXPECT_FALSE(shown(play, "Release"));

    // A level index of 1 is what having won the first level looks like in the saves.
    Saved().SetCurrentLevelIndex(1);
    State().SendOnLevelStart();
    Play().SendOnTap();
    EXPECT_FALSE(shown(play, "Hold"));
    EXPECT_FALSE(shown(play, "Release")) << "won once, the hints are gone";
    // The overlay chooses its text on being enabled, so it has to be hidden and shown again to
    // notice the new index.
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_FALSE(shown(page, "Hold"));
    EXPECT_TRUE(shown(page, "Tap"));
}

}  // namespace
