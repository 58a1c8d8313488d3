/*
 * Turns touches into pointer events for UI objects. Process hit-tests a beginning touch against
 * targets_, climbs from the graphic it hit to the nearest object with a handler, and records a
 * Press. Later drags and the release go to that recorded object wherever the finger has moved.
 * Presses hold Refs, which are checked before use because the object may be destroyed while the
 * finger is down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace eq::ui {
namespace {

template <class Call>
void SendToHandlers(GameObject& object, Call call) {
    // A snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.components())
        if (ComponentCast<PointerHandler>(component.get())) receivers.emplace_back(component.get());
    // Checked again just before each call, since an earlier handler may have disabled or destroyed
    // this one.
    for (const Ref<Component>& receiver : receivers)
        if (Component* component = receiver.get(); component && component->isActiveAndEnabled())
            call(*ComponentCast<PointerHandler>(component));
}

// A disabled or destroyed handler does not count, so the search climbs past it to the parent.
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components())
        if (!component->IsDestroyed() && component->enabled() &&
            ComponentCast<PointerHandler>(component.get()))
            return true;
    return false;
}

}  // namespace

// The search includes `from` itself and gives null when `from` is null or no ancestor handles
// pointers.
GameObject* FindPointerHandlerObject(GameObject* from) {
    for (Transform* node = from ? from->transform() : nullptr; node; node = node->parent())
        if (HasHandler(*node->gameObject())) return node->gameObject();
    return nullptr;
}

// Walks targets_ backwards, so the last of several overlapping graphics wins. The point is mapped
// into each graphic's own space, where a turned or scaled rectangle can be tested as a plain one;
// a flat mapping has no inverse and cannot be hit.
Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    if (coveredAt && coveredAt(screen)) return nullptr;
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        Graphic* graphic = it->graphic.get();
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled() || graphic->IsDestroyed())
            continue;
        const auto local = it->toScreen.Inverse(screen);
        if (local && it->rect.Contains(*local)) return graphic;
    }
    return nullptr;
}

// True over any raycast target, even one without a handler; a finger that is not among the current
// touches gives false.
bool EventSystem::IsPointerOverUI(int fingerId) const {
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == fingerId) return Raycast(touch.position) != nullptr;
    return false;
}

GameObject* EventSystem::HandlerAt(glm::vec2 screen) const {
    Graphic* hit = Raycast(screen);
    return hit ? FindPointerHandlerObject(hit->gameObject()) : nullptr;
}

// Needs the full list of current touches on each call, stationary ones included, because a pressed
// finger missing from it is taken as gone.
void EventSystem::Process(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.fingerId == touch.fingerId; });
        PointerEventData event{touch.fingerId, touch.position,
                               press != presses_.end() ? press->pressPosition : touch.position};
        switch (touch.phase) {
            case TouchPhase::Began: {
                if (press != presses_.end()) presses_.erase(press);
                GameObject* target = HandlerAt(touch.position);
                if (!target) break;
                // Recorded before the handlers run, so a Reset from inside OnPointerDown finds
                // this press and releases it.
                presses_.push_back({touch.fingerId, Ref<GameObject>(target), touch.position});
                SendToHandlers(*target, [&](PointerHandler& handler) { handler.OnPointerDown(event); });
                break;
            }
            case TouchPhase::Moved:
                // A finger that went down away from any handler has no press, so sliding onto a
                // control sends it nothing.
                if (press == presses_.end()) break;
                if (GameObject* target = press->target.get())
                    SendToHandlers(*target, [&](PointerHandler& handler) { handler.OnDrag(event); });
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (press == presses_.end()) break;
                // Copied and erased before any handler runs: a handler that changes presses_ would
                // invalidate the iterator, and a Reset from there could release the same press
                // twice.
                const Press released = *press;
                presses_.erase(press);
                Release(released, touch.position);
                GameObject* pressed = released.target.get();
                // The click follows the up event and needs the finger to lift over the object it
                // pressed: down on A and up over B gives A only OnPointerUp. The target is looked
                // up after Release because OnPointerUp may have destroyed it.
                if (pressed && touch.phase == TouchPhase::Ended && HandlerAt(touch.position) == pressed)
                    SendToHandlers(*pressed, [&](PointerHandler& handler) { handler.OnPointerClick(event); });
                break;
            }
        }
    }
    // Fingers that vanished without ending are released, without a click.
    std::vector<Press> gone;
    // With fingers 1 and 2 pressed and only 1 in touches, finger 2 is moved to `gone`. Handlers
    // run after the erase, so they cannot disturb it.
    std::erase_if(presses_, [&](const Press& press) {
        const bool vanished = std::none_of(touches.begin(), touches.end(),
                                           [&](const Touch& t) { return t.fingerId == press.fingerId; });
        if (vanished) gone.push_back(press);
        return vanished;
    });
    for (const Press& press : gone) Release(press, press.pressPosition);
}

// Ends every press with OnPointerUp and no click. The list is emptied first, so a nested Reset
// finds nothing to release again.
void EventSystem::Reset() {
    std::vector<Press> released = std::move(presses_);
    presses_.clear();
    for (const Press& press : released) Release(press, press.pressPosition);
}

// The caller removes the press from presses_ beforehand; a target that no longer exists is
// skipped.
void EventSystem::Release(const Press& press, glm::vec2 position) {
    if (GameObject* pressed = press.target.get()) {
        const PointerEventData event{press.fingerId, position, press.pressPosition};
        SendToHandlers(*pressed, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    }
}

}  // namespace eq::ui
