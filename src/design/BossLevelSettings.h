#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/LevelDesign.h"
#include "engine/assets/Reflect.h"

struct BossLevelDesign {
    std::string bossLevelName;
    std::vector<LevelLengthSettings> lengthSettings;
    std::vector<LevelRangeSettings> rangeSettings;
    std::vector<SpeedSettings> speedSettings;

    template <class V>
    void Visit(V& v) {
        FIELD(bossLevelName);
        FIELD(lengthSettings);
        FIELD(rangeSettings);
        FIELD(speedSettings);
    }
};

// "Settings/BossLevelSettings".
struct BossLevelSettings {
    std::vector<BossLevelDesign> bossLevels;

    // The named design, else the first one, silently (a new design when the list is empty).
    const BossLevelDesign& GetBossLevelDesign(std::string_view _name) const;

    template <class V>
    void Visit(V& v) {
        FIELD(bossLevels);
    }
};
