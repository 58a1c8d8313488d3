/*
 * Turns a template's JSON document into a tree of TemplateNode objects, checking its structure on
 * the way. JsonCodec<Template>::Read first puts the document where its address will not change,
 * then ReadNode walks it recursively and hands each component entry to ReadComponent. The nodes
 * keep raw pointers into that document, so the template has to hold the document as long as it
 * holds the nodes. Problems go to the JsonReader, and reading mostly carries on past them, so one
 * pass can report several.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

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

// Appends a part to the node only once its type has been found in the registry; a component with a
// missing or unknown type is reported and left out, while the rest of the list is still read.
void ReadComponent(const nlohmann::json& json, TemplateNode& node, JsonReader& reader) {
    if (!json.is_object()) return reader.Expected("a component {\"type\": ...}", json);
    TemplateNode::Part part;
    // Points into the document instead of copying, so this object must not move or be destroyed
    // while the node is in use.
    part.fields = &json;
    // Taken before any member is entered, so it names the component as a whole and not its "type"
    // or "enabled".
    part.pointer = reader.pointer();
    const auto type = json.find(ComponentRegistry::kTypeKey);
    if (type == json.end()) return reader.Error("a component needs a \"type\"");
    {
        // The scope makes an error about the type point at that member; the braces close it before
        // "enabled" is entered.
        auto scope = reader.Enter(ComponentRegistry::kTypeKey);
        if (type->is_string()) part.type = ComponentRegistry::Find(type->get_ref<const std::string&>());
        if (!part.type) return reader.Expected("a registered component type", *type);
    }
    // Without this member the part keeps its default and is enabled.
    if (const auto enabled = json.find(ComponentRegistry::kEnabledKey); enabled != json.end()) {
        auto scope = reader.Enter(ComponentRegistry::kEnabledKey);
        ReadValue(*enabled, part.enabled, reader);
    }
    node.components.push_back(std::move(part));
}

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(Template::kMaxDepth) + " here";
}

// Reads the node `depth` objects deep in its file (the root is 1) and returns how deep its own tree goes,
// its nested templates' included; a node past the limit is reported and its tree left out.
int ReadNode(const nlohmann::json& json, TemplateNode& node, JsonReader& reader, int depth) {
    node.pointer = reader.pointer();
    // A node at depth 64 is still read and one at 65 is reported. Stopping here also bounds the
    // recursion, whatever the file holds.
    if (depth > Template::kMaxDepth) {
        reader.Error(TooDeep());
        return 0;
    }
    NodeValues values;
    ReadFields(json, values, reader, {kComponents, kChildren, kTemplate});
    // Anything but an object has no members to look up below; it counts as a single object without
    // content.
    if (!json.is_object()) return 1;
    node.name = std::move(values.name);
    node.tag = std::move(values.tag);
    node.layer = values.layer;
    node.active = values.active;
    node.position = values.position;
    node.rotation = values.rotation;
    node.scale = values.scale;
    // A layer left out skips the check; 0 and 31 pass, while -1 and 32 are reported at the "layer"
    // member.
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
            // The base stays null after a failed load, so the node's own components and children
            // are still read as for a plain object.
            if (!node.base) {
                // The nested root takes this node's own place, hence the minus one. At depth 60 a
                // template 5 deep reaches 59 + 5 = 64 and fits; at depth 61 it would reach 65 and
                // is refused.
                reader.Error("the template \"" + path + "\" does not load (its errors are logged)");
            } else if (depth - 1 + node.base->depth() > Template::kMaxDepth) {
                reader.Error("with the template \"" + path + "\", " + std::to_string(node.base->depth()) +
                             " objects deep, " + TooDeep());
                // Dropping the base and returning before the components and children are read
                // leaves this node's subtree out, as for a node past the limit.
                node.base = nullptr;
                return 0;
            }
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
    // The node's children hang under the nested template's root when it has one.
    int height = node.base ? node.base->depth() : 1;
    if (const auto children = json.find(kChildren); children != json.end()) {
        auto scope = reader.Enter(kChildren);
        if (!children->is_array()) {
            reader.Expected("a list of objects", *children);
        } else {
            // Sized once before the recursion, so the reference passed for each child stays valid
            // while its own subtree is filled.
            node.children.resize(children->size());
            for (std::size_t i = 0; i < children->size(); ++i) {
                auto element = reader.Enter(i);
                height = std::max(height, 1 + ReadNode((*children)[i], node.children[i], reader, depth + 1));
            }
        }
    }
    return height;
}

}  // namespace

void JsonCodec<Template>::Read(const nlohmann::json& json, Template& value, JsonReader& reader) {
    // The caller keeps its document, so a copy is made for the template to own.
    Read(nlohmann::json(json), value, reader);
}

void JsonCodec<Template>::Read(nlohmann::json&& json, Template& value, JsonReader& reader) {
    // The document must reach its final place on the heap before ReadNode runs, because the nodes
    // store addresses inside it.
    auto source =
        std::make_shared<Template::Source>(Template::Source{std::string(reader.file()), std::move(json)});
    // Clears whatever the value held before, so no old node survives beside the new ones.
    value = Template();
    value.depth_ = ReadNode(source->json, value.root_, reader, 1);
    // An unnamed root takes the name of its file, as "Layers/GapWide.json" gives "GapWide".
    if (!value.root_.name && !value.root_.base)
        value.root_.name = std::filesystem::path(source->file).stem().string();
    // Moving the shared pointer leaves the document where it is, so the pointers taken by ReadNode
    // remain valid.
    value.source_ = std::move(source);
}

}  // namespace eq
