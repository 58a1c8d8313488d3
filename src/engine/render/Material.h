#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/Reflect.h"

namespace eq {

// Lit: the main light, its shadow and the ambient light. Unlit: the colour as it is, fogged.
// Emissive: the colour times `emission`, neither lit nor fogged. Sky: a vertical gradient behind the scene.
enum class ShaderKind { Lit, Unlit, Emissive, Sky };
EQ_ENUM_NAMES(ShaderKind, {ShaderKind::Lit, "Lit"}, {ShaderKind::Unlit, "Unlit"},
              {ShaderKind::Emissive, "Emissive"}, {ShaderKind::Sky, "Sky"})

// How a surface looks. A plain value: renderers hold their own copies, and design assets
// "Materials/<Name>" are read through Resources. In design data a material is either the resource path of
// such an asset or an inline object.
struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    glm::vec4 color{1};
    // Resource path of an image ("Textures/Wood"), or empty.
    std::string texture;
    glm::vec2 tiling{1};
    glm::vec2 offset{0};
    float emission = 1;
    // Sky gradient, from straight up through the horizon to straight down.
    glm::vec4 topColor{0.33f, 0.6f, 0.95f, 1};
    glm::vec4 horizonColor{0.8f, 0.9f, 1, 1};
    glm::vec4 bottomColor{0.55f, 0.6f, 0.65f, 1};

    template <class V>
    void Visit(V& v) {
        FIELD(name);
        FIELD(shader);
        FIELD(color);
        FIELD(texture);
        FIELD(tiling);
        FIELD(offset);
        FIELD(emission);
        FIELD(topColor);
        FIELD(horizonColor);
        FIELD(bottomColor);
    }

    bool operator==(const Material&) const = default;

    // The asset "Materials/<name>"; a white lit material of that name (logged) when it does not load.
    static Material Load(std::string_view name);
    // The name without an instance suffix: "Wood (Instance)" is "Wood"; a part of `name`.
    static std::string_view BaseName(std::string_view name);
};

// What a renderer shows when it has no material.
const Material& DefaultMaterial();

// A resource path reads the asset (its name, when the file has none, is the file's name); an object
// reads the fields in place. Written inline, so a copy needs no asset.
template <>
struct JsonCodec<Material> {
    static void Read(const nlohmann::json& json, Material& value, JsonReader& reader);
    static nlohmann::json Write(const Material& value, JsonWriter& writer);
};

}  // namespace eq
