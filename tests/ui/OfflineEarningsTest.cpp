/*
 * Checks the coins earned while the player is away, first as plain rules on a hand-made level
 * track, then through the popup and the upgrade button in a full UI tree. The scene tests save a
 * pause moment, move a clock they control and open the main page, which decides whether the popup
 * shows and for how much. Collecting adds to the saved coins and starts a new period, while an
 * upgrade changes the level that the next payout uses. Cohort and clock must be in place before
 * the tree is built.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/TickClock.h"
#include "design/Incrementals.h"
#include "ui/UiSceneTest.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/OfflineEarnings.h"
#include "ui/pages/OfflineEarningsButton.h"
#include "ui/popups/OfflineEarningsPopup.h"

namespace {

// The defaults are the common case: the feature on and a payout after two hours.
Incrementals Track(std::vector<IdleCoinsLevel> levels, int afterHours = 2, bool enabled = true) {
    Incrementals incrementals;
    incrementals.enableOfflineEarnings = enabled;
    incrementals.offlineEarningsAfterHour = afterHours;
    incrementals.idleCoins = std::move(levels);
    return incrementals;
}

// Each entry is the coins per hour and the price of that level. The saved level is an index from
// 0, with -1 for nothing bought, while the button shows levels from 1.
const std::vector<IdleCoinsLevel> kThreeLevels{{10, 100}, {25, 250}, {40, 600}};

// Feature, level, started period and hours each fail alone in some row, so no condition can hide
// behind another.
TEST(OfflineEarningsRules, APayoutIsDueOnlyWithTheFeatureALevelAStartedPeriodAndEnoughHours) {
    struct Case {
        bool enabled;
        int level;
        bool started;
        int hours;
        bool due;
    };
    const Case cases[] = {
        {true, 0, true, 2, true},      // exactly the threshold
        {true, 0, true, 1, false},     // 1 h 59 min truncates to 1
        {true, 2, true, 500, true},    // no cap on the hours
        {true, -1, true, 500, false},  // nothing bought yet, whatever the hours
        {true, 0, false, 500, false},  // no saved moment
        {false, 0, true, 500, false},  // the cohort has the feature off
        {true, 0, true, -3, false},    // a clock set back
    };
    for (const Case& c : cases) {
        const Incrementals track = Track(kThreeLevels, 2, c.enabled);
        EXPECT_EQ(offline::PayoutDue(track, c.level, c.started, c.hours), c.due)
            << "enabled " << c.enabled << " level " << c.level << " started " << c.started << " hours "
            << c.hours;
    }
    EXPECT_TRUE(offline::PayoutDue(Track(kThreeLevels, 0), 0, true, 0)) << "a threshold of 0 pays at once";
}

// The hours aren't split between levels: 4 hours at index 1 give 4 * 25 = 100. Index 7 falls back
// to the last entry, so 2 hours give 2 * 40 = 80.
TEST(OfflineEarningsRules, EarningsAreHoursTimesTheRateOfTheLevelHeldAtPayout) {
    const Incrementals track = Track(kThreeLevels);
    EXPECT_EQ(offline::Earnings(Track({{10, 100}}), 0, 30), 300);
    EXPECT_EQ(offline::Earnings(track, 1, 4), 100);
    EXPECT_EQ(offline::Earnings(track, 7, 2), 80) << "levels past the track earn at its last rate";
}

// The number shown is the saved index plus 2, so -1 offers level 1 and 0 offers level 2. At the
// top it stays at 3, the length of the track. The coin button appears when the balance covers the
// price, and 249 against 250 leaves the video.
TEST(OfflineEarningsRules, TheUpgradeOfferNamesTheNextLevelItsPriceAndTheButtonTheBalanceAllows) {
    struct Case {
        std::vector<IdleCoinsLevel> levels;
        int level;
        int coins;
        int nextLevel;
        std::string costText;
        bool coinButton;
    };
    const Case cases[] = {
        {kThreeLevels, -1, 0, 1, "100", false},   // a new player: the first level, by video
        {kThreeLevels, -1, 100, 1, "100", true},  // just enough coins
        {kThreeLevels, 0, 249, 2, "250", false},
        {kThreeLevels, 1, 5000, 3, "600", true},
        {kThreeLevels, 2, 0, 3, "MAX", true},  // at the top: price 0, the (idle) coin button
        {{}, -1, 0, 0, "MAX", true},           // an empty track offers nothing
    };
    for (const Case& c : cases) {
        const offline::UpgradeOffer offer = offline::Offer(Track(c.levels), c.level, c.coins);
        const std::string label = "level " + std::to_string(c.level) + " coins " + std::to_string(c.coins);
        EXPECT_TRUE(offer.shown) << label;
        EXPECT_EQ(offer.nextLevel, c.nextLevel) << label;
        EXPECT_EQ(offer.costText, c.costText) << label;
        EXPECT_EQ(offer.coinButton, c.coinButton) << label;
    }
    // With the feature off there is no offer at all, even though the track has levels left.
    EXPECT_FALSE(offline::Offer(Track(kThreeLevels, 2, false), 0, 0).shown);
}

// The fixture's UI root with the offline earnings on the main page: the popup above the page and
// the upgrade button beside it.
class OfflineEarningsTest : public FreshSaves {
protected:
    OfflineEarningsTest() {
        // The clock reads `now` at each call, so a test moves time just by changing the member.
        TickClock::SetClockForTests([this] { return now; });
        cohort = &LoadCohort();
        cohort->incrementals = Track(kThreeLevels, 2);
        nlohmann::json tree = flow::UiRoot();
        // The references let the additions go into the tree itself. They must be made before
        // Build, because the page's JSON names the popup by its path in the same tree.
        for (auto& child : tree["children"])
            if (child["name"] == "Main") {
                // The page's own class is its first component, and that is where its fields are
                // kept.
                child["components"][0]["offlineEarningsPopup"] = "Main/Popup";
                child["children"].push_back(flow::Node(
                    "Popup",
                    {{{"type", "OfflineEarningsPopup"}, {"offlineEarningsAmount", "Main/Popup/Amount"}}},
                    {flow::Node("Amount", {{{"type", "RectTransform"}}, {{"type", "Text"}}})}, false));
                child["children"].push_back(
                    flow::Node("Upgrade",
                               {{{"type", "OfflineEarningsButton"},
                                 {"rvButton", "Main/Upgrade/Rv"},
                                 {"normalButton", "Main/Upgrade/Coins"},
                                 {"upgradeCost", "Main/Upgrade/Cost"},
                                 {"nextLevel", "Main/Upgrade/Next"}}},
                               {flow::Node("Rv"), flow::Node("Coins"),
                                flow::Node("Cost", {{{"type", "RectTransform"}}, {{"type", "Text"}}}),
                                flow::Node("Next", {{{"type", "RectTransform"}}, {{"type", "Text"}}})}));
            }
        root = flow::Build(tree);
        ui = UIManager::Instance();
        popup = Find("Main/Popup")->GetComponent<OfflineEarningsPopup>();
        upgrade = Find("Main/Upgrade")->GetComponent<OfflineEarningsButton>();
    }
    // The clock function refers to this object, so it has to be dropped before the members go.
    ~OfflineEarningsTest() override { TickClock::SetClockForTests(nullptr); }

    // Saves the current moment as the pause and then moves on, so exactly `ticks` have passed.
    // Adding to `now` afterwards lengthens the same absence.
    void AwayFor(std::int64_t ticks) {
        Saved().SetLastPause(now);
        now += ticks;
    }
    eq::GameObject* Find(const std::string& path) const {
        return root->transform()->Find(path)->gameObject();
    }
    // Reads the object's own flag, so a child can count as shown while its parent is hidden.
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    std::string TextOf(const std::string& path) const {
        return Find(path)->GetComponent<eq::ui::Text>()->text;
    }

    // Declared before the other members, and so ready when the constructor's body builds the tree
    // into the active scene.
    eq::test::SceneContext context;
    CohortDesign* cohort = nullptr;
    eq::GameObject* root = nullptr;
    UIManager* ui = nullptr;
    std::int64_t now = 700'000'000'000'000'000;
    OfflineEarningsPopup* popup = nullptr;
    OfflineEarningsButton* upgrade = nullptr;
};

TEST_F(OfflineEarningsTest, TheMainPageOffersThePayoutFromTheThresholdOnNotAMinuteBefore) {
    Saved().SetIdleCoinsLevel(0);
    AwayFor(2 * TickClock::kTicksPerHour - 60 * TickClock::kTicksPerSecond);
    ui->mainPage->OpenPage();
    EXPECT_FALSE(Shown("Main/Popup")) << "1 h 59 min";

    // Only the clock moves; the pause stays where it was, so the absence is now the full two
    // hours. The amount is 2 * 10 = 20.
    now += 60 * TickClock::kTicksPerSecond;
    ui->mainPage->OpenPage();
    EXPECT_TRUE(Shown("Main/Popup"));
    EXPECT_EQ(TextOf("Main/Popup/Amount"), "20");
}

TEST_F(OfflineEarningsTest, ThirtyHoursAtTenAnHourOfferThreeHundredAndAWatchedVideoPaysSixHundred) {
    Saved().SetIdleCoinsLevel(0);
    Saved().SetSoftCurrency(5);
    AwayFor(30 * TickClock::kTicksPerHour);
    int announced = 0;
    Play().onSoftCurrencyChanged.Add(this, 1, [&announced] { ++announced; });

    ui->mainPage->OpenPage();
    EXPECT_EQ(TextOf("Main/Popup/Amount"), "300");
    // With fake adverts on, the reward waits until the advert is closed, which lets the test look
    // at the popup in between.
    Saved().enableFakeAds = true;
    popup->OnRvCollect();
    EXPECT_TRUE(Shown("Main/Popup")) << "the advert is still showing";
    ui->debugFakeAds->OnCloseRV();
    // The video doubles the payout: 5 + 2 * 300 = 605, announced once rather than once for each
    // half.
    EXPECT_EQ(Saved().SoftCurrency(), 605);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(Shown("Main/Popup"));
    EXPECT_EQ(Saved().LastPause(), now) << "a new period starts at the collection";

    // The clock hasn't moved since the collection, so no hours have built up in the new period.
    ui->mainPage->OpenPage();
    EXPECT_FALSE(Shown("Main/Popup")) << "nothing is paid twice";
    Play().onSoftCurrencyChanged.Remove(this, 1);
}

TEST_F(OfflineEarningsTest, ABoughtLevelRaisesTheRateOfHoursThatPassedBeforeThePurchase) {
    Saved().SetIdleCoinsLevel(0);
    Saved().SetSoftCurrency(300);
    AwayFor(4 * TickClock::kTicksPerHour);
    upgrade->Setup();
    EXPECT_EQ(TextOf("Main/Upgrade/Next"), "2");
    EXPECT_EQ(TextOf("Main/Upgrade/Cost"), "250");
    EXPECT_TRUE(Shown("Main/Upgrade/Coins"));
    EXPECT_FALSE(Shown("Main/Upgrade/Rv"));

    // Buying index 1 takes 250 of the 300 coins and leaves the pause moment alone, so the four
    // hours are still owed.
    upgrade->OnNormalButton();
    EXPECT_EQ(Saved().IdleCoinsLevel(), 1);
    EXPECT_EQ(Saved().SoftCurrency(), 50);
    EXPECT_EQ(TextOf("Main/Upgrade/Cost"), "600");
    EXPECT_TRUE(Shown("Main/Upgrade/Rv")) << "50 coins do not buy the next level";

    ui->mainPage->OpenPage();
    popup->OnCollect();
    // All four hours are paid at the new rate of 25, not the old 10: 50 + 100 = 150.
    EXPECT_EQ(Saved().SoftCurrency(), 50 + 4 * 25);
}

TEST_F(OfflineEarningsTest, AVideoUpgradesForFreeAndTheTopLevelOffersNothingMore) {
    upgrade->Setup();
    EXPECT_EQ(TextOf("Main/Upgrade/Next"), "1");
    // Fake adverts are off here and the reward comes at once, so two presses take the level from
    // -1 to 1.
    upgrade->OnRvButton();
    upgrade->OnRvButton();
    EXPECT_EQ(Saved().IdleCoinsLevel(), 1);
    EXPECT_EQ(Saved().SoftCurrency(), 0) << "no coins are taken";

    Saved().SetSoftCurrency(600);
    // The 600 coins are exactly the price of the last level, which leaves a balance of 0.
    upgrade->OnNormalButton();
    EXPECT_EQ(TextOf("Main/Upgrade/Cost"), "MAX");
    EXPECT_EQ(TextOf("Main/Upgrade/Next"), "3");
    // At the top both buttons must do nothing; the level would otherwise run past the end of the
    // track.
    upgrade->OnNormalButton();
    upgrade->OnRvButton();
    EXPECT_EQ(Saved().IdleCoinsLevel(), 2);
    EXPECT_EQ(Saved().SoftCurrency(), 0);
}

TEST_F(OfflineEarningsTest, AnUnwatchedOrPendingVideoLeavesThePopupAndThePriceAsTheyWere) {
    Saved().SetIdleCoinsLevel(0);
    AwayFor(3 * TickClock::kTicksPerHour);
    ui->mainPage->OpenPage();
    Saved().enableFakeAds = true;
    // Both videos are started and neither is closed, so no reward may arrive: no coins, no new
    // level, and the popup stays open.
    popup->OnRvCollect();
    upgrade->OnRvButton();
    EXPECT_TRUE(Shown("Main/Popup"));
    EXPECT_EQ(Saved().SoftCurrency(), 0);
    EXPECT_EQ(Saved().IdleCoinsLevel(), 0);
}

}  // namespace
