#include "helpers/TransitionHelper.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

class TransitionHost : public eq::Component {};

// A callback that throws ends its own transition only; the others go on.
template <class Call>
bool CallReportingFailure(const Call& call) {
    try {
        call();
        return true;
    } catch (const std::exception& failure) {
        eq::Log::Error(std::string("A transition callback failed and the transition ended: ") +
                       failure.what());
    } catch (...) {
        eq::Log::Error("A transition callback failed and the transition ended");
    }
    return false;
}

// Waiting out the frame time in whole milliseconds (halves to even): a wait of 0 ms is over at once.
bool StepWaitsForNextFrame(float frameTime) {
    // With no time passing, a step that does not yield could never end.
    if (frameTime <= 0) return true;
    return std::nearbyint(static_cast<double>(frameTime) * 1000.0) > 0;
}

eq::Routine Transition(float from, float to, float duration, eq::SmallFunction<void(float)> onUpdate,
                       eq::SmallFunction<void()> onComplete) {
    float timer = 0;
    do {
        if (StepWaitsForNextFrame(eq::Time::deltaTime())) co_await eq::NextFrame{};
        const float frameTime = eq::Time::deltaTime();
        if (frameTime <= 0) continue;  // paused: nothing to report until time moves again
        timer += duration > 0 ? frameTime / duration : 1.0f;
        const float value = from + (to - from) * std::clamp(timer, 0.0f, 1.0f);
        if (onUpdate && !CallReportingFailure([&] { onUpdate(value); })) co_return;
    } while (timer < 1);
    if (onComplete) CallReportingFailure(onComplete);
}

}  // namespace

void TransitionHelper::Lerp(float _from, float _to, float _duration, eq::SmallFunction<void(float)> _onUpdate,
                            eq::SmallFunction<void()> _onComplete) {
    eq::Component* host = Host();
    if (!host) {
        eq::Log::Error("TransitionHelper: no scene is running, the transition is dropped");
        return;
    }
    host->StartRoutine(Transition(_from, _to, _duration, std::move(_onUpdate), std::move(_onComplete)));
}

eq::Component* TransitionHelper::Host() {
    if (eq::Component* host = host_.get(); host && !host->IsDestroyed()) return host;
    eq::Scene* scene = eq::Scene::Active();
    if (!scene) return nullptr;
    host_ = scene->CreateGameObject("TransitionHelper")->AddComponent<TransitionHost>();
    return host_.get();
}
