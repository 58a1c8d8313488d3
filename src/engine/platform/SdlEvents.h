#pragma once
#include <functional>

#include "engine/core/GameLoop.h"

namespace eq {

class InputSystem;
class Scene;

// Pumps SDL's events at the start of the frame: fingers and keys go to the input system, window
// focus becomes the application pause and resume, closing the window quits.
class SdlEvents : public FrameSystem {
public:
    SdlEvents(Scene& scene, InputSystem& input);
    ~SdlEvents() override;

    // Size of the drawable, for turning SDL's normalised finger positions into pixels.
    void SetScreenSize(int width, int height);
    // Called for F11 and for window size changes.
    std::function<void()> onToggleFullscreen;
    std::function<void()> onAudioDeviceRemoved;

    void PollInput() override;
    void SetPaused(bool paused);

private:
    Scene& scene_;
    InputSystem& input_;
    int width_ = 1;
    int height_ = 1;
    bool paused_ = false;
};

}  // namespace eq
