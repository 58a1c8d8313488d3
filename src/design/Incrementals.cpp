/*
 * Looks up hourly pay and upgrade price on the offline-earnings track by level.
 */
#include "design/Incrementals.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"

int Incrementals::GetCoinsPerHour(int _upgradeLevel) const {
    // An empty track would make last -1, below the lower bound that clamp is given.
    if (idleCoins.empty()) {
        eq::Log::Error("Incrementals: no idle coins levels; offline earnings pay nothing");
        return 0;
    }
    const int last = maxOfflineEarningsLevel() - 1;
    // With three levels last is 2, so level 5 earns like level 2, and level -1 like level 0.
    return idleCoins[static_cast<std::size_t>(std::clamp(_upgradeLevel, 0, last))].coinsPerHour;
}

int Incrementals::GetUpgradeCost(int _upgradeLevel) const {
    if (_upgradeLevel >= maxOfflineEarningsLevel()) return 0;
    return idleCoins[static_cast<std::size_t>(std::max(_upgradeLevel, 0))].upgradeCost;
}
