#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameLoop.h"
#include "engine/input/Touch.h"

namespace eq {

// A raw pointer or key event, from SDL or from a script.
struct InputEvent {
    enum class Type { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp };
    Type type = Type::FingerDown;
    int fingerId = 0;
    glm::vec2 position{0};  // screen pixels, origin bottom left
    int key = 0;
};

// A touch script for tests and headless runs: each event is delivered at the start of its frame.
struct ScriptedInputEvent {
    int frame = 0;
    InputEvent event;
};

// Turns raw events into the touches and keys of the frame, with their phases.
class InputSystem : public FrameSystem {
public:
    void Queue(const InputEvent& event) { pending_.push_back(event); }
    void SetScript(std::vector<ScriptedInputEvent> script);
    // Helpers that queue script events: a press held for some frames, then released.
    static std::vector<ScriptedInputEvent> Tap(int frame, glm::vec2 position, int heldFrames = 1,
                                               int fingerId = 0);
    // Hears every event that reaches the game (none a developer panel took), once, as it arrives.
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

    void PollInput() override;

private:
    struct Finger {
        Touch touch;
        bool ended = false;
        bool movedThisFrame = false;
    };
    void Apply(const InputEvent& event);
    // Whether a developer panel takes this event away from the game.
    bool Captured(const InputEvent& event);
    Finger* FindFinger(int fingerId);

    std::vector<InputEvent> pending_;
    std::vector<ScriptedInputEvent> script_;
    std::size_t nextScripted_ = 0;
    std::vector<Finger> fingers_;
    std::vector<InputEvent> deferredUps_;
    std::vector<InputEvent> frameEvents_;  // this frame's events; kept, so a frame allocates nothing
    std::vector<int> capturedFingers_;  // went down over a developer panel; their moves and ups are its too
    std::function<void(const InputEvent&)> observer_;
};

}  // namespace eq
