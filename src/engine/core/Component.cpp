/*
 * Implements the parts of a component that need its object or scene. Delayed calls and routines
 * are passed to the scene with this component as their owner, which is how they are later
 * cancelled or queried. These methods go through gameObject_, so the component must have joined an
 * object first.
 */
#include "engine/core/Component.h"

#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Scene.h"

namespace eq {

namespace detail {
namespace {
std::unordered_map<std::type_index, int>& ClassIndices() {
    static std::unordered_map<std::type_index, int> indices;
    return indices;
}
}  // namespace

int ComponentClassIndex(const std::type_info& type) {
    auto& indices = ClassIndices();
    // The size is read before insertion, so the first class gets 0 and the next 1; a known class
    // keeps its stored number.
    return indices.try_emplace(std::type_index(type), static_cast<int>(indices.size())).first->second;
}
}  // namespace detail

Transform* Component::transform() const {
    return gameObject_->transform();
}
Scene* Component::scene() const {
    return gameObject_->scene();
}

// The flag is not written here: the scene makes the change, and a call that changes nothing
// returns before marking the hierarchy.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    transform()->MarkHierarchyChanged();
    scene()->SetComponentEnabled(this, enabled);
}

bool Component::IsDestroyed() const {
    return destroyed_ || gameObject_->IsDestroyed();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy() && !gameObject_->IsDestroyed();
}

// The name is looked up now, so an unknown one is logged at the call, and the delayed call holds
// an index rather than a view of text that may be gone by then.
void Component::Invoke(std::string_view method, float seconds) {
    const int found = Methods::Find(*this, method);
    if (found < 0) {
        Log::Error("Invoke: no method named \"" + std::string(method) + "\" on " + gameObject_->name());
        return;
    }
    scene()->ScheduleCall(
        this, [this, found] { Methods::CallFound(found, *this); }, seconds);
}

void Component::Invoke(SmallFunction<void()> call, float seconds) {
    scene()->ScheduleCall(this, std::move(call), seconds);
}
void Component::CancelInvoke() {
    scene()->CancelCalls(this);
}
bool Component::IsInvoking() const {
    return scene()->HasCalls(this);
}
void Component::StartRoutine(Routine routine) {
    scene()->StartRoutine(this, std::move(routine));
}
void Component::StopAllRoutines() {
    scene()->StopRoutines(this);
}

}  // namespace eq
