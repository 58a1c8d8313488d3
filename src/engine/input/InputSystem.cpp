/*
 * Gathers the frame's events in PollInput and turns them into the touches and keys that Input
 * exposes. Deferred ups come first, then due script events, then queued ones. Each event passes
 * Captured, which may take it from the game, then the observer, then Apply, which updates fingers_
 * and the key lists. The touch list is rebuilt from fingers_ at the end.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eq {

void InputSystem::SetScript(std::vector<ScriptedInputEvent> script) {
    // PollInput reads the script with one advancing index, so it must be in frame order. The sort
    // is stable so that a down and an up given for the same frame keep their order.
    std::stable_sort(
        script.begin(), script.end(),
        [](const ScriptedInputEvent& a, const ScriptedInputEvent& b) { return a.frame < b.frame; });
    script_ = std::move(script);
    nextScripted_ = 0;
}

std::vector<ScriptedInputEvent> InputSystem::Tap(int frame, glm::vec2 position, int heldFrames,
                                                 int fingerId) {
    InputEvent down{InputEvent::Type::FingerDown, fingerId, position, 0};
    InputEvent up{InputEvent::Type::FingerUp, fingerId, position, 0};
    // Held for at least one frame: Tap(10, p, 3) goes up at frame 13, and a heldFrames of 0 gives
    // 11.
    return {{frame, down}, {frame + std::max(heldFrames, 1), up}};
}

// Ended fingers are passed over, so an id that goes down again in the frame it ended gets a new
// entry.
InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    for (Finger& finger : fingers_)
        if (finger.touch.fingerId == fingerId && !finger.ended) return &finger;
    return nullptr;
}

void InputSystem::PollInput() {
    // Touches that ended last frame are gone now; the rest start the frame stationary.
    std::erase_if(fingers_, [](const Finger& finger) { return finger.ended; });
    for (Finger& finger : fingers_) {
        finger.movedThisFrame = false;
        finger.touch.deltaPosition = glm::vec2(0);
    }
    Input::keysDown_.clear();

    // A finger that went down and up within one frame still shows Began, then Ended next frame.
    std::vector<InputEvent>& events = frameEvents_;
    events.clear();
    // Swapping empties deferredUps_, so ups that Apply defers during this frame wait for the next
    // one.
    events.swap(deferredUps_);
    // Events before this index are deferred ups the observer heard when they first arrived.
    const std::size_t heardBefore = events.size();
    // The <= delivers events whose frame has already passed late instead of dropping them.
    while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= Time::frameCount())
        events.push_back(script_[nextScripted_++].event);
    events.insert(events.end(), pending_.begin(), pending_.end());
    // Emptied before the loop, so an event queued by a callback during it is kept for the next
    // frame.
    pending_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (Captured(events[i])) continue;
        if (observer_ && i >= heardBefore) observer_(events[i]);
        Apply(events[i]);
    }

    Input::touches_.clear();
    for (const Finger& finger : fingers_) {
        // The phase is worked out on a copy. A finger that goes down and moves in one frame still
        // shows Began, not Moved.
        Touch touch = finger.touch;
        if (touch.phase != TouchPhase::Began && !finger.ended)
            touch.phase = finger.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
        Input::touches_.push_back(touch);
        if (!Input::multiTouch_) break;
    }
    // Began is shown for one frame only. Leaving it also lets Apply carry out a deferred up next
    // frame.
    for (Finger& finger : fingers_)
        if (finger.touch.phase == TouchPhase::Began) finger.touch.phase = TouchPhase::Stationary;
}

// The place is tested only when a finger goes down; later events go by the remembered id. A drag
// that began on a panel stays with it after leaving it, and one that began in the game stays with
// the game.
bool InputSystem::Captured(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::FingerDown:
            if (!Input::capturesTouchAt_ || !Input::capturesTouchAt_(event.position)) return false;
            capturedFingers_.push_back(event.fingerId);
            return true;
        case Type::FingerMove:
            return std::find(capturedFingers_.begin(), capturedFingers_.end(), event.fingerId) !=
                   capturedFingers_.end();
        case Type::FingerUp:
        case Type::FingerCancel: {
            const auto found = std::find(capturedFingers_.begin(), capturedFingers_.end(), event.fingerId);
            if (found == capturedFingers_.end()) return false;
            capturedFingers_.erase(found);
            return true;
        }
        case Type::KeyDown:
            return Input::capturesKeyboard_ && Input::capturesKeyboard_();
        case Type::KeyUp:
            return false;  // a key held before typing began must still come up
    }
    return false;
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::FingerDown: {
            if (FindFinger(event.fingerId)) return;  // a repeated down changes nothing
            Finger finger;
            finger.touch = Touch{event.fingerId, event.position, glm::vec2(0), TouchPhase::Began};
            fingers_.push_back(finger);
            return;
        }
        case InputEvent::Type::FingerMove:
            if (Finger* finger = FindFinger(event.fingerId)) {
                // Adds up all moves of the frame: from 10 to 15 to 12 gives 5 - 3 = 2.
                finger->touch.deltaPosition += event.position - finger->touch.position;
                finger->touch.position = event.position;
                finger->movedThisFrame = true;
            }
            return;
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel:
            if (Finger* finger = FindFinger(event.fingerId)) {
                if (finger->touch.phase == TouchPhase::Began) {
                    // With down and up both in frame 5, the touch shows Began in 5 and Ended in 6,
                    // and is erased in 7.
                    deferredUps_.push_back(event);
                    return;
                }
                finger->touch.deltaPosition += event.position - finger->touch.position;
                finger->touch.position = event.position;
                finger->touch.phase =
                    event.type == InputEvent::Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                finger->ended = true;
            }
            return;
        case InputEvent::Type::KeyDown:
            // Repeated downs of a held key are ignored, so GetKeyDown is true only in the frame of
            // the first press.
            if (!Input::GetKey(event.key)) {
                Input::keysHeld_.push_back(event.key);
                Input::keysDown_.push_back(event.key);
            }
            return;
        case InputEvent::Type::KeyUp:
            std::erase(Input::keysHeld_, event.key);
            return;
    }
}

}  // namespace eq
