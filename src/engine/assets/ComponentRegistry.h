#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/RefJson.h"
#include "engine/core/Component.h"

namespace eq {

// What templates need to know about one component class, generated from its Visit.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void (*read)(Component& component, const nlohmann::json& json, JsonReader& reader);
    nlohmann::json (*write)(const Component& component, JsonWriter& writer);
    bool (*matches)(const Component& component);  // is it this class or derived from it?
};

// Component classes by the type name templates use ("BoxCollider"). Registration is explicit: each
// module offers a function that registers its components, and the program calls them at start-up
// (static self-registration would be dropped by the linker from static libraries).
class ComponentRegistry {
public:
    template <class T>
    static void Register(std::string_view name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered class of this very component (not of a base class).
    static const ComponentType* Of(const Component& component) { return Find(typeid(component)); }

    // Members of a component's JSON object that are not its fields.
    static constexpr std::string_view kTypeKey = "type";
    static constexpr std::string_view kEnabledKey = "enabled";

private:
    static void Add(ComponentType type);
};

template <class T>
void ComponentRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "templates create components by default construction");
    Add(ComponentType{
        std::string(name),
        typeid(T),
        []() -> std::unique_ptr<Component> { return Component::Create<T>(); },
        [](Component& component, const nlohmann::json& json, JsonReader& reader) {
            if constexpr (Visitable<T>)
                ReadFields(json, static_cast<T&>(component), reader, {kTypeKey, kEnabledKey});
            else if (!json.is_object())
                reader.Expected("an object", json);
            else
                reader.CheckUnknownFields(json, {}, {kTypeKey, kEnabledKey});
        },
        [](const Component& component, JsonWriter& writer) {
            if constexpr (Visitable<T>)
                return WriteFields(static_cast<const T&>(component), writer);
            else
                return nlohmann::json::object();
        },
        [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
    });
}

}  // namespace eq
