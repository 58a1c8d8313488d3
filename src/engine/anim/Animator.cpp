/*
 * Holds named parameters and plays clips on the same object's Animation when a bool or trigger is
 * set. Setters find or create a slot in values_ and store the number; for bools and triggers they
 * then pass it to Transition, which looks for a matching entry without regard to the clip now
 * playing. Awake resets values_ to the declared defaults, dropping what was set before.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eq {
namespace {
std::string_view TypeName(AnimatorParameterType type) {
    for (const auto& [value, name] : EnumNames(type))
        if (value == type) return name;
    return "?";
}
}  // namespace

// No transition runs here: a Bool that defaults to true plays nothing until SetBool is called.
void Animator::Awake() {
    values_.clear();
    for (const AnimatorParameter& parameter : parameters) {
        float number = 0;
        switch (parameter.type) {
            case AnimatorParameterType::Float:
                number = parameter.defaultFloat;
                break;
            case AnimatorParameterType::Int:
                // One float holds every parameter kind, so whole numbers are exact up to 16777216
                // and may be rounded beyond that.
                number = static_cast<float>(parameter.defaultInt);
                break;
            case AnimatorParameterType::Bool:
                number = parameter.defaultBool ? 1.0f : 0.0f;
                break;
            case AnimatorParameterType::Trigger:
                break;
        }
        values_.push_back({parameter.name, parameter.type, number});
    }
}

// A wrong type is logged and gives null, so a setter then stores nothing and a getter answers with
// its default. The pointer holds until another slot is added, which can move the elements of
// values_.
Animator::Value* Animator::Slot(std::string_view name, AnimatorParameterType type, bool create) {
    for (Value& value : values_)
        if (value.name == name) {
            if (value.type == type) return &value;
            Log::Error("Animator parameter \"" + std::string(name) + "\" is a " +
                       std::string(TypeName(value.type)) + ", not a " + std::string(TypeName(type)));
            return nullptr;
        }
    if (!create) return nullptr;
    values_.push_back({std::string(name), type, 0});
    return &values_.back();
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    // With create false nothing is added, so the cast leaves the parameters unchanged.
    return const_cast<Animator*>(this)->Slot(name, type, false);
}

bool Animator::HasParameter(std::string_view name) const {
    for (const Value& value : values_)
        if (value.name == name) return true;
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* slot = Slot(name, AnimatorParameterType::Bool, true)) {
        slot->number = value ? 1.0f : 0.0f;
        // Runs even when the value did not change; Play leaves a clip that is already playing
        // alone but starts a finished one again.
        Transition(*slot, value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Value* slot = Find(name, AnimatorParameterType::Bool);
    return slot && slot->number != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* slot = Slot(name, AnimatorParameterType::Float, true)) slot->number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* slot = Find(name, AnimatorParameterType::Float);
    return slot ? slot->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* slot = Slot(name, AnimatorParameterType::Int, true)) slot->number = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const Value* slot = Find(name, AnimatorParameterType::Int);
    return slot ? static_cast<int>(slot->number) : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* slot = Slot(name, AnimatorParameterType::Trigger, true)) {
        slot->number = 1;
        // If no transition plays a clip, the trigger stays set until GetTrigger or ResetTrigger
        // clears it.
        Transition(*slot, true);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* slot = Slot(name, AnimatorParameterType::Trigger, false)) slot->number = 0;
}

// Reading a set trigger clears it, so a second call gives false until it is set again.
bool Animator::GetTrigger(std::string_view name) {
    Value* slot = Slot(name, AnimatorParameterType::Trigger, false);
    if (!slot || slot->number == 0) return false;
    slot->number = 0;
    return true;
}

void Animator::Transition(Value& parameter, bool value) {
    for (const AnimatorTransition& transition : transitions) {
        if (transition.parameter != parameter.name || transition.value != value) continue;
        if (auto* animation = GetComponent<Animation>()) {
            animation->Play(transition.clip);
            // Play's result is not looked at, so the trigger is used up even when the clip is
            // missing.
            if (parameter.type == AnimatorParameterType::Trigger) parameter.number = 0;
        }
        // The first match in the list wins; later ones are not tried, even without an Animation.
        return;
    }
}

}  // namespace eq
