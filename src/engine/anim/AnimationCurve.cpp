/*
 * Evaluates a curve by finding the two keys around a time and blending their values and slopes
 * with a cubic Hermite. Evaluate relies on keys that are sorted and have finite times: the
 * constructor restores this through RepairKeys, and AddKey keeps it by inserting in place.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace eq {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Hermite with tangents scaled by the key interval, so tangents stay slopes per time unit.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float interval = to.time - from.time;
    // s runs from 0 to 1 across the segment. With flat tangents from value 0 to 1, s = 0.25 gives
    // endWeight -0.03125 + 0.1875 = 0.15625, the value there.
    const float s = (time - from.time) / interval;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float startWeight = 2 * s3 - 3 * s2 + 1;
    const float startSlopeWeight = s3 - 2 * s2 + s;
    const float endWeight = -2 * s3 + 3 * s2;
    const float endSlopeWeight = s3 - s2;
    return startWeight * from.value + startSlopeWeight * from.outTangent * interval + endWeight * to.value +
           endSlopeWeight * to.inTangent * interval;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys_(std::move(keyframes)) {
    RepairKeys();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart}});
    // Equal times are handled above, as they would divide by zero here. Reversed times give the
    // same slope, and RepairKeys then puts the keys in order.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart}});
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also a NaN time
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the one before it starts the segment, so the interval is never 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // At a time two keys share, the later of them starts the segment: with keys at 0, 1, 1 and 2,
    // time 1 gives the third key's value, while times just before it approach the second's.
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound finds the first key not earlier than the new one, so a key at the same time
    // would be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

bool AnimationCurve::KeysInOrder() const {
    return std::is_sorted(keys_.begin(), keys_.end(), EarlierKey);
}

void AnimationCurve::RepairKeys() {
    const auto dropped = std::erase_if(keys_, [](const Keyframe& key) { return !std::isfinite(key.time); });
    if (dropped > 0)
        Log::Warning("AnimationCurve: dropped " + std::to_string(dropped) + " key(s) without a finite time");
    // The sort is stable because the order of keys sharing a time decides which way their step
    // goes.
    if (!KeysInOrder()) std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

}  // namespace eq
