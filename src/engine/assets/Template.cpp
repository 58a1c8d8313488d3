#include "engine/assets/Template.h"

#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"

namespace eq {

namespace {

constexpr std::string_view kComponents = "components";
constexpr std::string_view kChildren = "children";
constexpr std::string_view kTemplate = "template";

// The values a node sets on its object; the other members of a node are read by hand.
struct NodeValues {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;

    template <class V>
    void Visit(V& v) {
        FIELD(name);
        FIELD(tag);
        FIELD(layer);
        FIELD(active);
        FIELD(position);
        FIELD(rotation);
        FIELD(scale);
    }
};

void ReadComponent(const nlohmann::json& json, TemplateNode& node, JsonReader& reader) {
    if (!json.is_object()) return reader.Expected("a component {\"type\": ...}", json);
    TemplateNode::Part part;
    part.fields = &json;
    part.pointer = reader.pointer();
    const auto type = json.find(ComponentRegistry::kTypeKey);
    if (type == json.end()) return reader.Error("a component needs a \"type\"");
    {
        auto scope = reader.Enter(ComponentRegistry::kTypeKey);
        if (type->is_string()) part.type = ComponentRegistry::Find(type->get_ref<const std::string&>());
        if (!part.type) return reader.Expected("a registered component type", *type);
    }
    if (const auto enabled = json.find(ComponentRegistry::kEnabledKey); enabled != json.end()) {
        auto scope = reader.Enter(ComponentRegistry::kEnabledKey);
        ReadValue(*enabled, part.enabled, reader);
    }
    node.components.push_back(std::move(part));
}

void ReadNode(const nlohmann::json& json, TemplateNode& node, JsonReader& reader) {
    node.pointer = reader.pointer();
    NodeValues values;
    ReadFields(json, values, reader, {kComponents, kChildren, kTemplate});
    if (!json.is_object()) return;
    node.name = std::move(values.name);
    node.tag = std::move(values.tag);
    node.layer = values.layer;
    node.active = values.active;
    node.position = values.position;
    node.rotation = values.rotation;
    node.scale = values.scale;
    if (node.layer && (*node.layer < 0 || *node.layer > 31)) {
        auto scope = reader.Enter("layer");
        reader.Expected("a layer from 0 to 31", *json.find("layer"));
    }
    if (const auto nested = json.find(kTemplate); nested != json.end()) {
        auto scope = reader.Enter(kTemplate);
        if (!nested->is_string()) {
            reader.Expected("a template path", *nested);
        } else {
            const auto& path = nested->get_ref<const std::string&>();
            node.base = Resources::Load<Template>(path);
            if (!node.base)
                reader.Error("the template \"" + path + "\" does not load (its errors are logged)");
        }
    }
    if (const auto components = json.find(kComponents); components != json.end()) {
        auto scope = reader.Enter(kComponents);
        if (!components->is_array()) {
            reader.Expected("a list of components", *components);
        } else {
            for (std::size_t i = 0; i < components->size(); ++i) {
                auto element = reader.Enter(i);
                ReadComponent((*components)[i], node, reader);
            }
        }
    }
    if (const auto children = json.find(kChildren); children != json.end()) {
        auto scope = reader.Enter(kChildren);
        if (!children->is_array()) {
            reader.Expected("a list of objects", *children);
        } else {
            node.children.resize(children->size());
            for (std::size_t i = 0; i < children->size(); ++i) {
                auto element = reader.Enter(i);
                ReadNode((*children)[i], node.children[i], reader);
            }
        }
    }
}

}  // namespace

void JsonCodec<Template>::Read(const nlohmann::json& json, Template& value, JsonReader& reader) {
    auto source = std::make_shared<Template::Source>(Template::Source{std::string(reader.file()), json});
    value = Template();
    ReadNode(source->json, value.root_, reader);
    // An unnamed root takes the name of its file, as "Layers/GapWide.json" gives "GapWide".
    if (!value.root_.name && !value.root_.base)
        value.root_.name = std::filesystem::path(source->file).stem().string();
    value.source_ = std::move(source);
}

}  // namespace eq
