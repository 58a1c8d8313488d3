/*
 * Takes a scene and its registered systems through one frame at a time, calling the systems in the
 * order they were added within each phase. Game time too short for a fixed step waits in the
 * accumulator for the next frame.
 */
#include "engine/core/GameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eq {

void GameLoop::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void GameLoop::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);

    for (FrameSystem* system : systems_) system->PollInput();
    scene_.StartPending();

    const float step = Time::fixedDeltaTime();
    // The cap covers the carried remainder too: with a 0.02 step, a delta of 1 s leaves 0.333,
    // which gives 16 steps and carries about 0.013.
    accumulator_ = std::min<double>(accumulator_ + Time::deltaTime(), kMaxCatchUp);
    // A zero step would never drain the accumulator, and the loop below would not end.
    if (step > 0) {
        Time::BeginFixedStep();
        // A hair of tolerance so 0.02 + 0.02 + ... in floats still gives a step every 0.02 s.
        while (accumulator_ + 1e-7 >= step) {
            accumulator_ -= step;
            for (FrameSystem* system : systems_) system->BeforeFixedStep(step);
            scene_.FixedUpdate();
            for (FrameSystem* system : systems_) system->AfterFixedStep(step);
        }
        Time::EndFixedSteps();
    }

    scene_.Update();

    scene_.RunDelayedCalls();
    for (FrameSystem* system : systems_) system->AdvanceTimers(Time::deltaTime(), Time::unscaledDeltaTime());

    scene_.LateUpdate();

    if (rendering_)
        for (FrameSystem* system : systems_) system->Render();

    scene_.EndOfFrame();
    for (FrameSystem* system : systems_) system->EndFrame();
}

void GameLoop::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) RunFrame(unscaledDelta);
}

}  // namespace eq
