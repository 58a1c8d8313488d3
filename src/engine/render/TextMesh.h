#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"

namespace eq {

class Camera;
class Scene;

// Text in the world (floating score texts), facing the object's -z like a sign read from the front,
// with a shadow copy set behind it. Glyphs come from the same atlas as the UI's.
class TextMesh : public Component {
public:
    std::string text;
    std::string font;                              // a font file name; empty for the default UI font
    float characterSize = 1;                       // world height of the font's em at scale 1
    int fontSize = 64;                             // pixels the glyphs are rasterised at
    TextAnchor anchor = TextAnchor::MiddleCenter;  // the point of the text at the object's origin
    glm::vec4 color{1};
    bool shadow = true;
    glm::vec4 shadowColor{0, 0, 0, 0.5f};
    glm::vec3 shadowOffset{0.04f, -0.04f, 0.02f};  // in the object's units; +z is behind

    template <class V>
    void Visit(V& v) {
        FIELD(text);
        FIELD(font);
        FIELD(characterSize);
        FIELD(fontSize);
        FIELD(anchor);
        FIELD(color);
        FIELD(shadow);
        FIELD(shadowColor);
        FIELD(shadowOffset);
    }

    void OnEnable() override;
    void OnDisable() override;
    ~TextMesh() override;

    // The glyph quads in the object's own space, laid out again when the text or font changes.
    struct Quad {
        glm::vec2 min, max, uvMin, uvMax;
    };
    const std::vector<Quad>& Quads();

private:
    struct LayoutKey {
        std::string text, font;
        float characterSize = 0;
        int fontSize = 0;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        std::uint64_t atlasGeneration = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey key_;
    std::vector<Quad> quads_;
};

// Draws every enabled TextMesh of a scene for a camera, blended over what is drawn and tested against
// its depth, in one batch. Needs a current graphics context; destroy it before the context.
class TextMeshRenderer {
public:
    TextMeshRenderer() = default;
    ~TextMeshRenderer();
    TextMeshRenderer(const TextMeshRenderer&) = delete;
    TextMeshRenderer& operator=(const TextMeshRenderer&) = delete;

    // Returns the number of draw calls made.
    int Draw(const Scene& scene, const Camera& camera);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint32_t color;
    };
    bool Prepare();

    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::size_t capacity_ = 0;
    std::uint64_t context_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace eq
