/*
 * Finds a boss level design by exact name; the null message keeps misses unlogged.
 */
#include "design/BossLevelSettings.h"

#include "design/CatalogueLookup.h"

const BossLevelDesign& BossLevelSettings::GetBossLevelDesign(std::string_view _name) const {
    return FindOrFirst(bossLevels, &BossLevelDesign::bossLevelName, _name, nullptr);
}
