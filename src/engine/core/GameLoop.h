#pragma once
#include <vector>

namespace eq {

class Scene;

// A platform service that takes part in the frame (input, physics, tweens, drawing, pacing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void PollInput() {}
    virtual void BeforeFixedStep(float /*step*/) {}
    virtual void AfterFixedStep(float /*step*/) {}
    virtual void AdvanceTimers(float /*scaledDelta*/, float /*unscaledDelta*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

// Runs one frame of a scene in a fixed order:
//   1. input: systems poll events; components created before this frame get Start
//   2. physics steps, zero or more: the scaled frame time fills an accumulator; for each fixed step:
//      systems push moved transforms, per-step calls, systems step the world, pull poses, deliver contacts.
//      At most kMaxCatchUp of game time is caught up per frame, so a stall never snowballs.
//   3. per-frame calls, in creation order
//   4. due delayed calls, resumed routines, then tweens and transitions
//   5. late per-frame calls
//   6. render: game cameras, the UI, developer panels; present
//   7. end of frame: destroyed objects leave the scene; systems pace to the target frame rate
class GameLoop {
public:
    static constexpr float kMaxCatchUp = 0.333f;

    explicit GameLoop(Scene& scene) : scene_(scene) {}
    void AddSystem(FrameSystem* system) { systems_.push_back(system); }
    void RemoveSystem(FrameSystem* system);

    void RunFrame(float unscaledDelta);
    // Headless: the same frame with a fixed frame time, as fast as it goes.
    void RunFrames(int frames, float unscaledDelta);

    // Off, frames skip step 6: the game runs as it would unseen, and nothing is drawn or presented.
    // A headless run that wants one picture draws only the frames leading up to it.
    void SetRendering(bool rendering) { rendering_ = rendering; }
    bool rendering() const { return rendering_; }

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::vector<FrameSystem*> systems_;
    double accumulator_ = 0;
    bool rendering_ = true;
};

}  // namespace eq
