#pragma once
#include <string>

struct Incrementals;

// The rules of the coins earned away from the game, apart from any page, so they can be checked
// on their own.
namespace offline {

// Whether the main page offers a payout: the feature on, a level bought, a period started and at
// least the cohort's hours passed (a clock set back gives negative hours, which never pay).
bool PayoutDue(const Incrementals& _incrementals, int _idleCoinsLevel, bool _didOfflineStart,
               int _passedHours);

// Hours times the rate of the level held at payout time; no cap on the hours.
int Earnings(const Incrementals& _incrementals, int _idleCoinsLevel, int _passedHours);

// What the upgrade button shows for a level and a balance.
struct UpgradeOffer {
    bool shown = false;
    bool atMax = false;
    // The one-based number of the level on offer (the last level at the maximum).
    int nextLevel = 0;
    int upCost = 0;
    // "MAX" at the maximum, else the price.
    std::string costText;
    // The coin button while the balance covers the price, else the rewarded one.
    bool coinButton = false;
};
UpgradeOffer Offer(const Incrementals& _incrementals, int _idleCoinsLevel, int _coins);

}  // namespace offline
