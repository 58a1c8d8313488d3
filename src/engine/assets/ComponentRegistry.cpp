/*
 * Keeps one program-wide table of component types, found by name or by C++ class. Add is its one
 * writer: it puts an accepted type in an owning list and in both indexes, which the two Find
 * overloads read. Entries are never removed, so a pointer once returned stays good as long as the
 * table does.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace eq {

namespace {
struct Registry {
    // Held by pointer, so the addresses in both maps stay valid when the vector grows.
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    Registry& registry = GetRegistry();
    const ComponentType* byName = Find(type.name);
    const ComponentType* byType = Find(type.type);
    // Two null results are equal as well, hence the test of byName: a new type finds neither and
    // must go on to be added.
    if (byName && byName == byType) return;  // registering a module twice is harmless
    if (byName || byType) {
        Log::Error(
            "ComponentRegistry: cannot register " + type.name + ": " +
            (byName ? "the name is taken by another class" : "the class is registered as " + byType->name));
        return;
    }
    registry.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    const ComponentType* added = registry.types.back().get();
    registry.byName.emplace(added->name, added);
    registry.byType.emplace(added->type, added);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto& byName = GetRegistry().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const auto& byType = GetRegistry().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

}  // namespace eq
