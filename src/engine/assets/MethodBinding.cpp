/*
 * Reads, checks, writes and calls bindings to a named method of a component. Read settles the
 * component type and method name first, then the target: an external object is bound at once,
 * while a path is deferred with a callback that searches the object's components. Both ways end in
 * Bind, which sets the target only after its checks pass.
 */
#include "engine/assets/MethodBinding.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectReferences.h"
#include "engine/core/Methods.h"

namespace eq {

namespace {
constexpr std::string_view kTarget = "target";
constexpr std::string_view kComponent = "component";
constexpr std::string_view kMethod = "method";
}  // namespace

bool MethodBinding::Invoke() const {
    Component* target = target_.get();
    return target && Methods::Call(*target, method_);
}

void JsonCodec<MethodBinding>::Read(const nlohmann::json& json, MethodBinding& value, JsonReader& reader) {
    // Cleared first, so null or a failed read leaves no earlier target behind.
    value = MethodBinding();
    if (json.is_null()) return;
    if (!json.is_object())
        return reader.Expected(R"(a method binding {"target", "component", "method"})", json);
    reader.CheckUnknownFields(json, {kTarget, kComponent, kMethod});
    if (const auto found = json.find(kComponent); found != json.end()) {
        auto scope = reader.Enter(kComponent);
        std::string component;
        ReadValue(*found, component, reader);
        value.type_ = ComponentRegistry::Find(component);
        // A value that is not a string was already reported by ReadValue, so only an unknown name
        // is reported here.
        if (!value.type_ && found->is_string()) reader.Expected("a registered component type", *found);
    } else {
        reader.Error("a method binding needs a \"component\"");
    }
    if (const auto found = json.find(kMethod); found != json.end()) {
        auto scope = reader.Enter(kMethod);
        ReadValue(*found, value.method_, reader);
    }
    if (value.method_.empty()) reader.Error("a method binding needs a \"method\"");
    const auto target = json.find(kTarget);
    if (target == json.end()) return reader.Error("a method binding needs a \"target\"");
    // Bind and the callback use type_ unchecked, so nothing may go further without it. The errors
    // are already in.
    if (!value.type_ || value.method_.empty()) return;

    if (!reader.objects) {
        auto scope = reader.Enter(kTarget);
        return reader.Error("method bindings are allowed only in templates and scenes");
    }
    if (Object* external = reader.objects->External(*target)) {
        // The cast gives null for an object that is not a component, and Bind turns that into an
        // error.
        if (auto error = Bind(value, dynamic_cast<Component*>(external), "(outside the copy)"))
            reader.Error(std::move(*error));
        return;
    }
    if (!target->is_string() || target->get_ref<const std::string&>().empty()) {
        auto scope = reader.Enter(kTarget);
        return reader.Expected("an object path such as \"Canvas/MainPage\"", *target);
    }
    auto bindOnObject = [](void* field, GameObject& object, std::string_view path) {
        auto& binding = *static_cast<MethodBinding*>(field);
        // The first live component of the type wins; with none, Bind gets null and words the
        // error.
        for (const auto& component : object.components())
            if (!component->IsDestroyed() && binding.type_->matches(*component))
                return Bind(binding, component.get(), path);
        return Bind(binding, nullptr, path);
    };
    // Passes the address of value, so the binding must stay in place until the callback has run.
    reader.objects->Defer(target->get_ref<const std::string&>(), &value, bindOnObject, reader);
}

std::optional<std::string> JsonCodec<MethodBinding>::Bind(MethodBinding& binding, Component* component,
                                                          std::string_view path) {
    if (!component || !binding.type_->matches(*component))
        return "the object \"" + std::string(path) + "\" has no " + binding.type_->name + " component";
    if (!Methods::Has(*component, binding.method_))
        return "unknown method \"" + binding.method_ + "\" of " + binding.type_->name;
    binding.target_ = Ref<Component>(component);
    return std::nullopt;
}

nlohmann::json JsonCodec<MethodBinding>::Write(const MethodBinding& value, JsonWriter& writer) {
    // Read takes null as an empty binding, so an unbound one reads back unbound.
    if (!value.bound() || !writer.objects) return nullptr;
    // Each inner list is a pair led by a string, which makes the library build an object, not a
    // list.
    return {{std::string(kTarget), writer.objects->Write(*value.target())},
            {std::string(kComponent), value.type_->name},
            {std::string(kMethod), value.method_}};
}

}  // namespace eq
