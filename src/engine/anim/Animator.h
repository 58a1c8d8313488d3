#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
EQ_ENUM_NAMES(AnimatorParameterType, {AnimatorParameterType::Float, "Float"},
              {AnimatorParameterType::Int, "Int"}, {AnimatorParameterType::Bool, "Bool"},
              {AnimatorParameterType::Trigger, "Trigger"})

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    void Visit(V& v) {
        FIELD(name);
        FIELD(type);
        FIELD(defaultFloat);
        FIELD(defaultInt);
        FIELD(defaultBool);
    }
};

// When a bool parameter is set to `value` (or a trigger is set), the Animation on the same object plays
// `clip`; a trigger is consumed by it.
struct AnimatorTransition {
    std::string parameter;
    bool value = true;
    std::string clip;

    template <class V>
    void Visit(V& v) {
        FIELD(parameter);
        FIELD(value);
        FIELD(clip);
    }
};

// Named parameters that game code sets and the character's procedural animation reads (run cycle,
// crouch, win dance), plus simple transitions that play clips. Setting a parameter that is not
// declared adds it; reading one gives its type's default; using one as another type is an error.
class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    template <class V>
    void Visit(V& v) {
        FIELD(parameters);
        FIELD(transitions);
    }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until someone reads it with GetTrigger (which clears it) or resets it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    void Awake() override;

private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        float number = 0;  // floats, ints and bools alike; a set trigger is 1
    };
    Value* Slot(std::string_view name, AnimatorParameterType type, bool create);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    void Transition(Value& parameter, bool value);

    std::vector<Value> values_;
};

}  // namespace eq
