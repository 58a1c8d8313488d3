/*
 * Lets the real game run through one scripted tap and a fall, then reads the event file the run
 * left in its data folder. The tap starts level 1, 25 points are sent in at frame 60, and the loss
 * must come within the 400 frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ActionsController.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"

namespace {

TEST(AnalyticsPlay, AFallThroughTheFirstGapIsReportedInTheDataFolderAsAStartThenALossWithTheRunsScore) {
    // Level 1 starts at frame 10; without a jump the character falls through the first gap.
    const auto game =
        RunGame({.frames = 400,
                 .script = "10 down 270 700\n11 up 270 700\n",
                 .after = {{60, [](GameRun&) {
                                ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(25);
                            }}}});
    ASSERT_EQ(PlayerController::Instance()->state, PlayerState::AfterPlaying) << "the run has ended";

    std::ifstream in(std::filesystem::path(game->app().options().dataDir) / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // A malformed line gives a discarded value instead of a parse exception, so it still counts
    // towards the two lines expected.
    for (std::string text; std::getline(in, text);)
        lines.push_back(nlohmann::json::parse(text, nullptr, false));
    ASSERT_EQ(lines.size(), 2u);
    // Without the time, the rest of a record can be compared whole, which also catches an extra
    // field.
    for (nlohmann::json& line : lines) line.erase("time");
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "GameStarted"}, {"level", "1"}, {"gameCount", 1}}));
    // The 25 points are only a floor; the record must carry the controller's final total.
    const int score = PlayerController::Instance()->scoring.score();
    EXPECT_GE(score, 25);
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "GameFinished"},
                                        {"level", "1"},
                                        {"levelComplete", false},
                                        {"score", score},
                                        {"gameCount", 1}}));
}

}  // namespace
