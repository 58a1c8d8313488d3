/*
 * Plans a whole roulette in one call, with no clock or drawing involved. Each pass picks a cell,
 * records when it lights up and lengthens the wait, and the last pick becomes the winner.
 */
#include "ui/pages/StoreRoulette.h"

#include <algorithm>

namespace {
// Beyond any sensible design; keeps a roulette of zero step times from running for ever.
constexpr int kMaxSteps = 256;
}  // namespace

RoulettePlan PlanRoulette(std::vector<int> _lockedChs, float _startTime, float _incr, float _length,
                          const std::function<int(int, int)>& _range) {
    RoulettePlan plan;
    if (_lockedChs.empty()) return plan;
    float currentTime = 0, waitTime = _startTime, at = 0;
    int last = -1;
    while (currentTime < _length && static_cast<int>(plan.steps.size()) < kMaxSteps) {
        // The last cell leaves the pool for one draw and returns after it. With a single locked
        // cell the pool is then empty, so that cell is kept.
        if (last != -1) std::erase(_lockedChs, last);
        const int count = static_cast<int>(_lockedChs.size());
        const int position = count > 0 ? std::clamp(_range(0, count), 0, count - 1) : 0;
        const int picked = count > 0 ? _lockedChs[static_cast<std::size_t>(position)] : last;
        if (last != -1) _lockedChs.push_back(last);
        last = picked;
        plan.steps.push_back({at, picked});
        currentTime += waitTime;
        // The gap to the next step uses the grown wait: start 1, increment 1 and length 3 give
        // steps at 0 and 2, and a win at 5.
        waitTime += _incr;
        at += std::max(waitTime, 0.0f);
    }
    if (plan.steps.empty()) {
        const int count = static_cast<int>(_lockedChs.size());
        last = _lockedChs[static_cast<std::size_t>(std::clamp(_range(0, count), 0, count - 1))];
        plan.steps.push_back({0, last});
    }
    plan.winAt = plan.steps.size() == 1 && currentTime <= 0 ? 0 : at;
    plan.winner = last;
    return plan;
}
