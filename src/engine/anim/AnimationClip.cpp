/*
 * Maps play time onto a clip: its length, the point to sample under the wrap mode, and the events
 * a step passes. For repeating clips play time grows past the end; ClipTime folds it back for the
 * curves, while ForEachEvent splits the step into cycles and places the events in play time. Both
 * rest on Length, so they agree on where a cycle ends.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace eq {
namespace {
// A frame far longer than a short looping clip would otherwise call its events without end.
constexpr double kMaxCyclesPerStep = 1000;
}  // namespace

float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    // Keys are sorted by time, so the last one is the latest.
    for (const AnimationCurveBinding& binding : curves)
        if (binding.curve.length() > 0) last = std::max(last, binding.curve[binding.curve.length() - 1].time);
    for (const AnimationEvent& event : events) last = std::max(last, event.time);
    return last;
}

float AnimationClip::ClipTime(double playing) const {
    const double span = Length();
    if (span <= 0 || playing <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop:
            return static_cast<float>(std::fmod(playing, span));
        case WrapMode::PingPong: {
            // With a span of 2, 7 seconds of play give phase 3, which is on the way back and lands
            // at 4 - 3 = 1.
            const double phase = std::fmod(playing, 2 * span);
            return static_cast<float>(phase <= span ? phase : 2 * span - phase);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return static_cast<float>(std::min(playing, span));
    }
    return 0;
}

void AnimationClip::ForEachEvent(double from, double to, bool includeFrom,
                                 const std::function<void(const AnimationEvent&)>& call) const {
    if (events.empty() || to < from) return;
    // A clip has a few events: they are ordered on the stack, by a stable insertion sort, so a
    // frame that passes events allocates nothing.
    constexpr std::size_t kOnStack = 16;
    const AnimationEvent* onStack[kOnStack];
    std::vector<const AnimationEvent*> onHeap;
    if (events.size() > kOnStack) onHeap.resize(events.size());
    const std::span<const AnimationEvent*> ordered(onHeap.empty() ? onStack : onHeap.data(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent* event = &events[i];
        std::size_t j = i;
        for (; j > 0 && ordered[j - 1]->time > event->time; --j) ordered[j] = ordered[j - 1];
        ordered[j] = event;
    }
    // The start is left out and the end counted, so consecutive steps do not both take an event at
    // their border.
    auto passes = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };

    const double span = Length();
    const bool repeats = (wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong) && span > 0;
    if (!repeats) {
        for (const AnimationEvent* event : ordered)
            if (passes(event->time)) call(*event);
        return;
    }
    const double firstCycle = std::floor(from / span);
    const double lastCycle = std::min(std::floor(to / span), firstCycle + kMaxCyclesPerStep);
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const bool backwards = wrapMode == WrapMode::PingPong && std::fmod(cycle, 2.0) != 0;
        const double start = cycle * span;
        // At a turn of ping-pong the event there belongs to the cycle that ends, not to both.
        const bool turned = wrapMode == WrapMode::PingPong && cycle > 0;
        // With a loop span of 2 and a step from 1.5 to 2.5, an event at 0.25 is tried at 0.25 in
        // cycle 0 and at 2.25 in cycle 1, where it fires.
        if (!backwards) {
            for (const AnimationEvent* event : ordered)
                if (!(turned && event->time <= 0) && passes(start + event->time)) call(*event);
        } else {
            // Running back meets late events first, hence the reverse order; with a span of 2, an
            // event at 0.5 falls at 2 + 2 - 0.5 = 3.5 in cycle 1.
            for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
                if (!((*it)->time >= span) && passes(start + span - (*it)->time)) call(**it);
        }
    }
}

}  // namespace eq
