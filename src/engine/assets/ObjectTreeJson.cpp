/*
 * Turns a live object into template JSON by walking its tree depth first, one node per object.
 * Component fields come from the write function registered for the class, and one JsonWriter is
 * passed down the whole walk, so references met at any depth go to the same path writer and share
 * its list of externals.
 */
#include "engine/assets/ObjectTreeJson.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eq {

namespace {
nlohmann::json WriteNode(const GameObject& object, JsonWriter& writer) {
    const Transform& transform = *object.transform();
    nlohmann::json node = {
        {"name", object.name()},
        {"tag", object.tag()},
        {"layer", object.layer()},
        {"active", object.activeSelf()},
        {"position", WriteValue(transform.localPosition(), writer)},
        {"rotation", WriteValue(transform.localRotation(), writer)},
        {"scale", WriteValue(transform.localScale(), writer)},
    };
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        // The transform's values are already in the node as position, rotation and scale, so it is
        // not repeated as a component.
        if (component.get() == &transform || component->IsDestroyed()) continue;
        const ComponentType* type = ComponentRegistry::Of(*component);
        if (!type) {
            Log::Warning("Instantiate: a component of " + object.name() + " has an unregistered class (" +
                         typeid(*component).name() + ") and is not copied");
            continue;
        }
        nlohmann::json fields = type->write(*component, writer);
        fields[std::string(ComponentRegistry::kTypeKey)] = type->name;
        // Written only when off; a component without the key was enabled.
        if (!component->enabled()) fields[std::string(ComponentRegistry::kEnabledKey)] = false;
        components.push_back(std::move(fields));
    }
    node["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : transform.children())
        if (!child->gameObject()->IsDestroyed()) children.push_back(WriteNode(*child->gameObject(), writer));
    node["children"] = std::move(children);
    return node;
}
}  // namespace

nlohmann::json WriteObjectTree(const GameObject& object, ObjectPaths& paths) {
    JsonWriter writer;
    // Without this, Ref fields would be written as null.
    writer.objects = &paths;
    return WriteNode(object, writer);
}

}  // namespace eq
