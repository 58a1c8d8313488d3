#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/LevelDesign.h"
#include "engine/assets/Reflect.h"

// Range lists for boss levels, by name. No cohort resolves one: boss levels use the level design's.
struct BossLevelDesign : LevelRangeLists {
    std::string bossLevelName;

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
