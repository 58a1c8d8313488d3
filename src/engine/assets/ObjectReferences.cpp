/*
 * Turns object references into paths and back. Reading queues a field's address with its path,
 * because the named object may not be built yet; Resolve then goes through the queue once the tree
 * exists and sets the fields it can. Copying a live tree goes the other way, and objects outside
 * it are named by index into a list of externals that the reading side must receive in the same
 * order.
 */
#include "engine/assets/ObjectReferences.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace eq {

namespace {
constexpr std::string_view kExternalKey = "external";
constexpr std::string_view kRootPath = ".";
}  // namespace

void ObjectReferences::Defer(std::string_view path, void* field, Assign assign, JsonReader& reader) {
    if (path.empty()) return;
    // The root is stored per entry, so a later SetRoot does not move references already queued.
    // The field is kept as a bare address and must stay in place until Resolve.
    pending_.push_back({field, assign, root_, std::string(path), reader.file(), reader.pointer()});
}

Object* ObjectReferences::External(const nlohmann::json& json) const {
    if (!json.is_object() || json.size() != 1) return nullptr;
    const auto index = json.find(kExternalKey);
    if (index == json.end() || !index->is_number_unsigned()) return nullptr;
    const auto n = index->get<std::size_t>();
    return n < externals.size() ? externals[n] : nullptr;
}

void ObjectReferences::Resolve(std::vector<AssetError>& errors) {
    for (const Pending& pending : pending_) {
        Transform* target =
            pending.path == kRootPath || !pending.root ? pending.root : pending.root->Find(pending.path);
        if (!target) {
            errors.push_back(
                {std::string(pending.file), pending.pointer,
                 "expected the path of an object of this template, got \"" + pending.path + "\""});
            continue;
        }
        if (auto error = pending.assign(pending.field, *target->gameObject(), pending.path))
            errors.push_back({std::string(pending.file), pending.pointer, std::move(*error)});
    }
    pending_.clear();
}

std::string ReferenceTypeName(std::type_index type) {
    if (type == typeid(Transform)) return "Transform";
    if (const ComponentType* registered = ComponentRegistry::Find(type)) return registered->name;
    return type.name();
}

nlohmann::json ObjectPaths::Write(const Object& target) {
    const auto* object = dynamic_cast<const GameObject*>(&target);
    if (const auto* component = dynamic_cast<const Component*>(&target)) object = component->gameObject();
    if (!object) return nullptr;
    const Transform* node = object->transform();
    if (node == &root_) return std::string(kRootPath);
    if (!node->IsChildOf(&root_)) {
        // The target itself is kept, so a reference to a component still leads to that component.
        externals.push_back(const_cast<Object*>(&target));
        return {{std::string(kExternalKey), externals.size() - 1}};
    }
    std::string path;
    // Names are put in front while climbing: from Pole under Visual, the path is "Pole", then
    // "Visual/Pole".
    for (; node != &root_; node = node->parent())
        path = path.empty() ? node->gameObject()->name() : node->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace eq
