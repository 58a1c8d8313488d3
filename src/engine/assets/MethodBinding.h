#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {

struct ComponentType;

// A method a scene calls by name: a button's click, an animation event. In JSON,
//     {"target": "Canvas/MainPage", "component": "UIMainPage", "method": "OnPlayButton"}
// where the target is an object path from the template root. It is resolved when the template is
// built; a method the component's class never registered (Methods) is an error then, not at the click.
class MethodBinding {
public:
    // Calls the method; false when unbound or when the target is gone.
    bool Invoke() const;
    bool bound() const { return static_cast<bool>(target_); }
    Component* target() const { return target_.get(); }
    const std::string& method() const { return method_; }

private:
    friend struct JsonCodec<MethodBinding>;
    Ref<Component> target_;
    const ComponentType* type_ = nullptr;
    std::string method_;
};

template <>
struct JsonCodec<MethodBinding> {
    static void Read(const nlohmann::json& json, MethodBinding& value, JsonReader& reader);
    static nlohmann::json Write(const MethodBinding& value, JsonWriter& writer);

private:
    // Binds to the component if it is of the binding's class and has the method; else the error.
    static std::optional<std::string> Bind(MethodBinding& binding, Component* component,
                                           std::string_view path);
};

}  // namespace eq
