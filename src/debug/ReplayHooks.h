#pragma once
#include <string>

#include "engine/input/Replay.h"

// The game's side of --record and --replay: what the state hash covers (the character and the
// pole, the level, the run's score and coins, the saved coins) and which cohort runs.
eq::ReplayHooks MakeReplayHooks();
eq::ReplayState CaptureReplayState();

// A replay runs the cohort it was recorded with: saved as the cohort name before the game starts,
// as the publisher's assignment would be. Nothing happens for an empty name.
void ApplyReplayCohort(const std::string& _cohort);
