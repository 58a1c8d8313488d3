/*
 * Decides from the passed values alone whether time away pays, how much, and which upgrade to
 * offer. Levels count from zero, and a negative level means none has been bought.
 */
#include "ui/pages/OfflineEarnings.h"

#include "design/Incrementals.h"

namespace offline {

bool PayoutDue(const Incrementals& _incrementals, int _idleCoinsLevel, bool _didOfflineStart,
               int _passedHours) {
    return _incrementals.enableOfflineEarnings && _idleCoinsLevel >= 0 && _didOfflineStart &&
           _passedHours >= 0 && _passedHours >= _incrementals.offlineEarningsAfterHour;
}

int Earnings(const Incrementals& _incrementals, int _idleCoinsLevel, int _passedHours) {
    return _passedHours * _incrementals.GetCoinsPerHour(_idleCoinsLevel);
}

UpgradeOffer Offer(const Incrementals& _incrementals, int _idleCoinsLevel, int _coins) {
    UpgradeOffer offer;
    // The default offer has shown false, which tells the caller to hide the button.
    if (!_incrementals.enableOfflineEarnings) return offer;
    const int maxLevel = _incrementals.maxOfflineEarningsLevel();
    offer.shown = true;
    // With five levels, saved level 3 offers number 5 at cost index 4, while saved level 4 is the
    // maximum and still shows 5.
    offer.atMax = _idleCoinsLevel + 1 >= maxLevel;
    offer.nextLevel = offer.atMax ? maxLevel : _idleCoinsLevel + 2;
    offer.upCost = _incrementals.GetUpgradeCost(_idleCoinsLevel + 1);
    offer.costText = offer.atMax ? "MAX" : std::to_string(offer.upCost);
    offer.coinButton = _coins >= offer.upCost;
    return offer;
}

}  // namespace offline
