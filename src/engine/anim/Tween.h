#pragma once
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/SmallFunction.h"

namespace eq {

// What to tween: a value from `from` to `to` over `duration` seconds after `delay` seconds. Progress
// goes through `curve` when it is set (evaluated over normalised time 0..1, so a curve ending at 1
// ends on `to`), otherwise through `ease`. The runner copies the curve when the tween starts, into
// room it keeps, and holds the callbacks in place: starting a tween in play allocates nothing.
template <class Value>
struct TweenOf {
    Value from{};
    Value to{};
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    const AnimationCurve* curve = nullptr;  // read only by Start
    // Runs on real time, untouched by the time scale (menus while the game is paused).
    bool unscaledTime = false;
    SmallFunction<void(Value)> onUpdate;
    SmallFunction<void()> onComplete;
};

using Tween = TweenOf<float>;
// Slerps along the shorter arc; set both ends (the default quaternion is not a rotation).
using RotationTween = TweenOf<glm::quat>;

class TweenRunner;

// Refers to one started tween. It stays safe to use after the tween ends: it then reads as inactive
// and Kill does nothing. It must not outlive its runner.
class TweenHandle {
public:
    TweenHandle() = default;

    // Stops the tween where it is; its completion callback is not called.
    void Kill();
    // From Start until the tween completes or is killed.
    bool IsActive() const;

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::uint32_t slot, std::uint32_t generation)
        : runner_(runner), slot_(slot), generation_(generation) {}

    TweenRunner* runner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Advances every running tween once per frame. A tween started during Advance (from a callback) takes
// its first step in the next Advance; one killed during Advance gets no further callback.
class TweenRunner {
public:
    // The game's runner, advanced by the frame loop.
    static TweenRunner* Instance();

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenHandle Start(Tween tween);
    TweenHandle Start(RotationTween tween);

    // Each tween takes the step of its own clock. A zero duration completes on the next Advance.
    void Advance(float scaledDt, float unscaledDt);

    void KillAll();
    int ActiveCount() const;

private:
    friend class TweenHandle;

    enum class State { Free, Running, Done };
    struct Entry {
        std::variant<Tween, RotationTween> tween;
        AnimationCurve curve;  // the tween's own copy, when it has one
        bool curved = false;
        float elapsed = 0;
        State state = State::Free;
        std::uint32_t generation = 0;
        std::uint64_t startedInPass = 0;
    };

    template <class Value>
    TweenHandle Add(TweenOf<Value>&& tween);
    template <class Value>
    void Step(std::uint32_t slot, Entry& entry, TweenOf<Value>& tween, float dt);
    bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
    // Stops a running tween; its slot is reused once no callback of it can still be running.
    void End(std::uint32_t slot);
    void Release(std::uint32_t slot);

    // A deque keeps entries in place while callbacks start new tweens, so a callback that is running
    // is never moved.
    std::deque<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    // Slots finished during a pass wait here: their callbacks may still be on the stack.
    std::vector<std::uint32_t> finishedInPass_;
    std::uint64_t pass_ = 0;
    bool advancing_ = false;
    int activeCount_ = 0;
};

}  // namespace eq
