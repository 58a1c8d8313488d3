#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eq {

// In a template, an object is referred to by its path of names from the template root
// ("Visual/PoleContainer"; "." is the root itself). A copy of a live object also refers to objects
// outside the copied tree; those are written as {"external": n}, an index into `externals`.

// Collects the references met while a template's components are read, and resolves them once the
// whole tree exists.
class ObjectReferences {
public:
    // Assigns the field from the object the path names; an error message when that object does not fit.
    using Assign = std::optional<std::string> (*)(void* field, GameObject& target, std::string_view path);

    // The root that paths read from now on start from.
    void SetRoot(Transform* root) { root_ = root; }

    template <class T>
    void Read(const nlohmann::json& json, Ref<T>& field, JsonReader& reader) {
        if (json.is_string()) return Defer(json.get_ref<const std::string&>(), &field, &AssignRef<T>, reader);
        if (Object* external = External(json)) {
            if (T* typed = dynamic_cast<T*>(external)) return void(field = Ref<T>(typed));
            return reader.Error("the referenced object is not of the field's type");
        }
        reader.Expected("an object path such as \"Visual/Pole\"", json);
    }

    // Waits for the tree: `path` empty means no reference.
    void Defer(std::string_view path, void* field, Assign assign, JsonReader& reader);
    // An object of `externals` when the JSON is {"external": n}.
    Object* External(const nlohmann::json& json) const;

    // Resolves every deferred reference; what cannot be resolved becomes an error.
    void Resolve(std::vector<AssetError>& errors);

    std::vector<Object*> externals;

private:
    struct Pending {
        void* field;
        Assign assign;
        Transform* root;
        std::string path;
        std::string_view file;
        std::string pointer;
    };

    template <class T>
    static std::optional<std::string> AssignRef(void* field, GameObject& target, std::string_view path);

    Transform* root_ = nullptr;
    std::vector<Pending> pending_;
};

// Names the class for error messages: its registered component name where it has one.
std::string ReferenceTypeName(std::type_index type);

template <class T>
std::optional<std::string> ObjectReferences::AssignRef(void* field, GameObject& target,
                                                       std::string_view path) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if constexpr (std::is_same_v<T, GameObject>) {
        ref = Ref<T>(&target);
        return std::nullopt;
    } else {
        if (T* component = target.GetComponent<T>()) {
            ref = Ref<T>(component);
            return std::nullopt;
        }
        return "the object \"" + std::string(path) + "\" has no " + ReferenceTypeName(typeid(T)) +
               " component";
    }
}

// The other direction: writes references while a live tree is copied.
class ObjectPaths {
public:
    explicit ObjectPaths(const Transform& root) : root_(root) {}

    // The path of `target` from the root when it is inside the tree, else an {"external": n} entry.
    nlohmann::json Write(const Object& target);

    std::vector<Object*> externals;

private:
    const Transform& root_;
};

}  // namespace eq
