#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonCodec.h"

namespace eq {

struct ComponentType;
class Template;

// One object of a template file:
//     {"name": "Root", "tag": "Untagged", "layer": 0, "active": true,
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "components": [{"type": "BoxCollider", "size": [1, 1, 1]}], "children": [...],
//      "template": "Props/Coin"}
// With "template" the node is an instance of that template: the values it gives override the nested
// root's, and its components and children are added to it. Values it leaves out keep the defaults
// (or the nested root's).
struct TemplateNode {
    struct Part {
        const ComponentType* type = nullptr;
        const nlohmann::json* fields = nullptr;  // the component's whole object in the template's JSON
        std::string pointer;
        bool enabled = true;
    };

    std::string pointer;
    const Template* base = nullptr;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<Part> components;
    std::vector<TemplateNode> children;
};

// A tree of objects described in JSON, loaded through Resources (Resources::Load<Template>("Layers/GapWide"))
// and built into the scene by Instantiate. Loading checks the structure: component types, nested
// templates; component fields are read, and references resolved, each time the template is built.
class Template {
public:
    // How deep a template's objects may nest, its nested templates' included: far deeper than any
    // design (a character is about ten), and a bound for everything that walks a tree of objects.
    static constexpr int kMaxDepth = 64;

    const std::string& file() const { return source_->file; }
    const TemplateNode& root() const { return root_; }
    // How many objects deep its tree goes, the root being 1, nested templates included.
    int depth() const { return depth_; }

private:
    friend struct JsonCodec<Template>;
    struct Source {
        std::string file;
        nlohmann::json json;
    };
    // Shared so that copies keep the nodes' pointers into the JSON valid.
    std::shared_ptr<const Source> source_ = std::make_shared<const Source>();
    TemplateNode root_;
    int depth_ = 1;
};

template <>
struct JsonCodec<Template> {
    static void Read(const nlohmann::json& json, Template& value, JsonReader& reader);
    // Keeps the document itself rather than a copy: Resources reads a template's file this way.
    static void Read(nlohmann::json&& json, Template& value, JsonReader& reader);
};

}  // namespace eq
