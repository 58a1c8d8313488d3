#pragma once
#include <functional>

// Makes the analytics component known to the scene file and hands it the run's score, which the
// scoring above it keeps; RegisterGameContent calls it.
void RegisterAnalyticsComponents(std::function<int()> _runScore);
