#pragma once
#include <vector>

#include "engine/assets/Reflect.h"

// One upgrade level of the offline earnings.
struct IdleCoinsLevel {
    int coinsPerHour = 0;
    // The price of buying this level.
    int upgradeCost = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(coinsPerHour);
        FIELD(upgradeCost);
    }
};

// Offline earnings: coins per hour away, by upgrade level from 0.
struct Incrementals {
    bool enableOfflineEarnings = false;
    // Hours away before offline earnings are offered.
    int offlineEarningsAfterHour = 0;
    std::vector<IdleCoinsLevel> idleCoins;

    int maxOfflineEarningsLevel() const { return static_cast<int>(idleCoins.size()); }
    // Levels past the track earn like its last level.
    int GetCoinsPerHour(int _upgradeLevel) const;
    // Nothing is left to buy past the track: 0.
    int GetUpgradeCost(int _upgradeLevel) const;

    template <class V>
    void Visit(V& v) {
        FIELD(enableOfflineEarnings);
        FIELD(offlineEarningsAfterHour);
        FIELD(idleCoins);
    }
};
