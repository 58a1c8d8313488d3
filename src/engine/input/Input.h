#pragma once
#include <functional>
#include <vector>

#include "engine/input/Touch.h"

namespace eq {

// What game code reads each frame: the touches with their phases and the keys. The mouse's left
// button is finger 0 on desktop. Filled by the InputSystem at the start of the frame.
class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[static_cast<std::size_t>(index)]; }
    static const std::vector<Touch>& touches() { return touches_; }

    // Off: only one finger at a time is reported (the first to go down).
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Keys by SDL keycode: went down this frame, or held.
    static bool GetKeyDown(int key);
    static bool GetKey(int key);

    // Whether a finger is over a UI control; the UI's event system installs the test.
    static bool IsPointerOverUI(int fingerId) { return pointerOverUi_ && pointerOverUi_(fingerId); }
    static void SetPointerOverUITest(std::function<bool(int)> test) { pointerOverUi_ = std::move(test); }

    // Developer panels claim what happens over them: a finger that goes down where this test says yes
    // never becomes a touch, and keys typed while the keyboard test says yes never reach the game.
    static void SetCaptureTests(std::function<bool(glm::vec2)> touchAt, std::function<bool()> keyboard) {
        capturesTouchAt_ = std::move(touchAt);
        capturesKeyboard_ = std::move(keyboard);
    }

private:
    friend class InputSystem;
    static inline std::vector<Touch> touches_;
    static inline std::vector<int> keysDown_;
    static inline std::vector<int> keysHeld_;
    static inline bool multiTouch_ = true;
    static inline std::function<bool(int)> pointerOverUi_;
    static inline std::function<bool(glm::vec2)> capturesTouchAt_;
    static inline std::function<bool()> capturesKeyboard_;
};

}  // namespace eq
