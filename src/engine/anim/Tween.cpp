/*
 * Runs tweens in reusable slots. Start fills a slot and returns a handle stamped with the slot's
 * generation; Advance then steps the running slots, passing interpolated values to onUpdate and
 * finishing with onComplete. Ending has two stages: End marks the slot done at once, while Release
 * empties it for reuse. During a pass Release waits until the loop is over, because the callback
 * being executed may live in that very slot.
 */
#include "engine/anim/Tween.h"

#include <utility>

#include "engine/core/Log.h"

namespace eq {

namespace {

// Progress may leave 0..1 (overshooting eases and curves), so both blends extrapolate. Full progress
// lands exactly on the end value, whatever the rounding of the blend.
float Interpolate(float from, float to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
}

glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float progress) {
    return progress == 1 ? to : glm::slerp(from, to, progress);
}

}  // namespace

void TweenHandle::Kill() {
    if (IsActive()) runner_->End(slot_);
}

bool TweenHandle::IsActive() const {
    return runner_ != nullptr && runner_->IsRunning(slot_, generation_);
}

TweenRunner* TweenRunner::Instance() {
    static TweenRunner runner;
    return &runner;
}

TweenHandle TweenRunner::Start(Tween tween) {
    return Add(std::move(tween));
}

TweenHandle TweenRunner::Start(RotationTween tween) {
    return Add(std::move(tween));
}

template <class Value>
TweenHandle TweenRunner::Add(TweenOf<Value>&& tween) {
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& entry = entries_[slot];
    entry.curved = tween.curve != nullptr;
    if (entry.curved) entry.curve = *tween.curve;  // a copy into the room of the slot's last curve
    // The caller's curve has to live only until here; the stored tween keeps no pointer to it.
    tween.curve = nullptr;
    entry.tween = std::move(tween);
    entry.elapsed = 0;
    entry.state = State::Running;
    // A callback may start a tween in a slot the current loop has yet to reach; the matching pass
    // number makes Advance skip it this time.
    entry.startedInPass = pass_;
    ++activeCount_;
    return TweenHandle(this, slot, entry.generation);
}

void TweenRunner::Advance(float scaledDt, float unscaledDt) {
    // A nested pass would release the finished slots while their callbacks are still on the stack.
    if (advancing_) {
        Log::Error("TweenRunner: Advance called from inside a tween callback; ignored");
        return;
    }
    advancing_ = true;
    ++pass_;
    // Taken once, so slots appended by callbacks are left for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        Entry& entry = entries_[slot];
        if (entry.state != State::Running || entry.startedInPass == pass_) continue;
        std::visit(
            [&](auto& tween) {
                const float dt = tween.unscaledTime ? unscaledDt : scaledDt;
                // A negative or NaN step counts as 0, so elapsed never runs backwards.
                Step(static_cast<std::uint32_t>(slot), entry, tween, dt > 0 ? dt : 0);
            },
            entry.tween);
    }
    advancing_ = false;
    for (const std::uint32_t slot : finishedInPass_) Release(slot);
    finishedInPass_.clear();
}

template <class Value>
void TweenRunner::Step(std::uint32_t slot, Entry& entry, TweenOf<Value>& tween, float dt) {
    entry.elapsed += dt;
    // Time beyond the delay is kept: with a delay of 0.5 and 0.6 elapsed, the tween is already 0.1
    // seconds in.
    const float sinceStart = entry.elapsed - (tween.delay > 0 ? tween.delay : 0);
    if (sinceStart < 0) return;
    const bool done = !(sinceStart < tween.duration);  // also a zero, negative or NaN duration
    const float t = done ? 1 : sinceStart / tween.duration;
    const float progress = entry.curved ? entry.curve.Evaluate(t) : EaseValue(tween.ease, t);
    if (tween.onUpdate) tween.onUpdate(Interpolate(tween.from, tween.to, progress));
    // The update callback may have killed this tween.
    if (!done || entry.state != State::Running) return;
    // Ended before onComplete runs, so the handle already reads as inactive there and a KillAll
    // from the callback cannot end the slot twice.
    End(slot);
    if (tween.onComplete) tween.onComplete();
}

void TweenRunner::KillAll() {
    // Tweens still waiting out their delay are Running too, so they are also killed.
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].state == State::Running) End(slot);
}

int TweenRunner::ActiveCount() const {
    return activeCount_;
}

bool TweenRunner::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
    return slot < entries_.size() && entries_[slot].generation == generation &&
           entries_[slot].state == State::Running;
}

void TweenRunner::End(std::uint32_t slot) {
    entries_[slot].state = State::Done;
    --activeCount_;
    if (advancing_)
        finishedInPass_.push_back(slot);
    else
        Release(slot);
}

void TweenRunner::Release(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    entry.tween = Tween{};  // drops the callbacks and whatever they captured
    entry.state = State::Free;
    // Makes old handles stale even once the slot runs another tween: a handle holding 3 no longer
    // matches a slot at 4.
    ++entry.generation;
    freeSlots_.push_back(slot);
}

}  // namespace eq
