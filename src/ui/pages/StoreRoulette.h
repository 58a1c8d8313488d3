#pragma once
#include <functional>
#include <vector>

// The roulette of a coin purchase, planned at the press so the winner is known before the coins are
// taken: a highlight jumps over the locked cells with a slowing rhythm and the last one it lands on is
// won. A step at time t waits the step time, which then grows by the increment; steps run while the
// sum of the step times is below the length. The same cell is never highlighted twice in a row.
struct RouletteStep {
    float at = 0;     // seconds after the press
    int button = -1;  // index of the highlighted cell
};

struct RoulettePlan {
    std::vector<RouletteStep> steps;
    float winAt = 0;  // seconds after the press
    int winner = -1;  // -1 only when nothing is locked
};

// Random positions come from `_range(0, count)`, a position in [0, count). A length the steps never
// reach (no time, no increment) stops after a bounded number of steps; a length of 0 or less still
// draws one cell, won at once.
RoulettePlan PlanRoulette(std::vector<int> _lockedChs, float _startTime, float _incr, float _length,
                          const std::function<int(int, int)>& _range);
