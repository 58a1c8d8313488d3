/*
 * Condenses the running game into a hash and a readable line, and gives the replay code the
 * cohort's name. The values come from shared instances that may not exist yet, so each is tested
 * and has a fallback.
 */
#include "debug/ReplayHooks.h"

#include <cstdio>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"

eq::ReplayState CaptureReplayState() {
    eq::StateHasher hash;
    const SavedData* saved = SavedData::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const PlayerController* player = PlayerController::Instance();
    // With no level loaded the index is -1, which the summary shows as level 0.
    const int level = levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->levelIndex : -1;
    const int score = player ? player->scoring.score() : 0;
    const int coins = player ? player->scoring.coins() : 0;
    const int savedCoins = saved ? saved->SoftCurrency() : 0;
    // Hashes can be compared only between runs that add the same values in the same order.
    hash.Add(level);
    hash.Add(saved ? saved->CurrentLevelIndex() : -1);
    hash.Add(score);
    hash.Add(coins);
    hash.Add(savedCoins);

    glm::vec3 at{0};
    const auto* character = player ? dynamic_cast<const Character*>(player->character.get()) : nullptr;
    // Without a character nothing more is added, and the summary shows its position as zeros.
    if (character) {
        at = character->transform()->position();
        hash.Add(at);
        if (const PoleVisualBase* pole = character->poleVisual.get()) {
            hash.Add(pole->transform()->position());
            hash.Add(pole->CurrentSize());
            for (const PointSetting& point : pole->pointSettings) hash.Add(point.Position);
        }
    }
    char summary[200];
    // Positions are rounded to three decimals here but hashed unrounded, so equal summaries may go
    // with different hashes.
    std::snprintf(summary, sizeof summary,
                  "level %d score %d coins %d saved coins %d character %.3f %.3f %.3f", level + 1, score,
                  coins, savedCoins, at.x, at.y, at.z);
    return {hash.value(), summary};
}

eq::ReplayHooks MakeReplayHooks() {
    // The loaded cohort comes before the saved name, which may differ from it; with neither the
    // name is empty, and ApplyReplayCohort ignores that.
    return {.state = CaptureReplayState, .cohort = [] {
                if (const CohortDesign* cohort = DesignData::LoadedCohort()) return cohort->CohortName();
                const SavedData* saved = SavedData::Instance();
                return saved ? saved->CohortName() : std::string();
            }};
}

void ApplyReplayCohort(const std::string& _cohort) {
    if (_cohort.empty()) return;
    if (SavedData* saved = SavedData::Instance()) saved->SetCohortName(_cohort);
}
