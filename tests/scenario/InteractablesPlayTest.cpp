/*
 * Runs a short custom level from the tap to the finish and checks its coins, the win and the place
 * where the character stops. A check after frame 40 swaps the layers in and counts the coins laid,
 * before the tap at frame 60 starts the run. The totals are read after frame 800 from the
 * singletons, so the run is held in a variable until the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "interactables/CoinObject.h"
#include "level/Layer.h"
#include "level/LevelManager.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"

namespace {

// Replaces level 1's layers and reloads it from the main page, as the debug panel does.
void PlayLayers(GameRun& run, std::vector<std::string> layers) {
    CohortDesign* cohort = DesignData::LoadedCohort();
    // A failure returns from this helper only, and the check that called it carries on.
    ASSERT_TRUE(cohort && cohort->levelDesign);
    cohort->levelDesign->customLevels = {CustomLevel{.levelIndex = 1, .layers = std::move(layers)}};
    GameManager::Instance()->LoadLevel();
    run.Frames(1);
}

int CoinsInTheLevel() {
    // Counts what is in the level now, so it is called right after PlayLayers, before the
    // character can collect anything.
    return static_cast<int>(LevelManager::Instance()
                                ->LevelTransform()
                                ->gameObject()
                                ->GetComponentsInChildren<CoinObject>()
                                .size());
}

TEST(InteractablesPlay, TheCoinLayerPaysItsCoinsAndTheFinishWinsOnceWithItsBoxes) {
    const eq::test::LogCapture log;
    int wins = 0;
    int coinsLaid = 0;
    // Added before the run and removed by the same owner and number after it, as the counter is a
    // local.
    ActionsController::Instance()->gameStateEvents().onLevelWin.Add(&wins, 0, [&wins] { ++wins; });
    const auto game =
        RunGame({.frames = 800,
                 .script = "60 down 270 700\n61 up 270 700\n",
                 .after = {{40, [&](GameRun& run) {
                                PlayLayers(run, {"Layers/Floor", "Layers/Coins", "Layers/Floor"});
                                coinsLaid = CoinsInTheLevel();
                            }}}});
    ActionsController::Instance()->gameStateEvents().onLevelWin.Remove(&wins, 0);

    const PlayerController* controller = PlayerController::Instance();
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    EXPECT_EQ(coinsLaid, 5);
    EXPECT_EQ(wins, 1) << "the finish and the line beyond it report one win";
    EXPECT_EQ(controller->state, PlayerState::AfterPlaying);
    // Five coins on the track and three boxes of five make 20. The run saves to a fresh folder, so
    // the banked amount below is the same 20.
    EXPECT_EQ(controller->scoring.currentCoins, 5 + 3 * 5) << "every coin of the layer and the three boxes";
    EXPECT_EQ(SavedData::Instance()->SoftCurrency(), 20) << "banked at the win";
    const float finishAt = LevelManager::Instance()->FinishLayer()->transform()->position().z;
    // The stop is measured from the finish layer's own origin, with 0.3 of play either way.
    EXPECT_NEAR(controller->character->transform()->position().z, finishAt + 3.3f, 0.3f)
        << "stopped at the finish";
}

}  // namespace
