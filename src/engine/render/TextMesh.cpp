/*
 * Draws text standing in the world. Quads() lays a component's text out into quads in its local
 * space and caches them until one of the inputs changes; Draw() gathers the quads of a scene's
 * enabled components, moves them to world space on the CPU and issues a single draw call. GL
 * objects are made on the first draw that has text and again when the graphics context changes.
 */
#include "engine/render/TextMesh.h"

#include <GLES3/gl3.h>

#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Font.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/VertexLayout.h"

namespace eq {

void TextMesh::OnEnable() {
    EnabledList<TextMesh>::Add(this);
}
void TextMesh::OnDisable() {
    EnabledList<TextMesh>::Remove(this);
}
TextMesh::~TextMesh() {
    EnabledList<TextMesh>::Remove(this);
}

const std::vector<TextMesh::Quad>& TextMesh::Quads() {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Colours and shadow settings are left out since Draw() applies them, so changing them costs
    // no layout.
    LayoutKey key{text, font, characterSize, fontSize, anchor, atlas.Generation()};
    if (key == key_) return quads_;
    // Cleared before the checks, so a missing font or empty text caches an empty list and is not
    // retried until the key changes.
    quads_.clear();
    std::shared_ptr<const Font> face = Font::Load(font);
    if (face && !text.empty() && fontSize > 0) {
        // A zero box puts the anchor point of the block at the origin.
        const TextSettings settings{fontSize, anchor, 1, false, glm::vec2(0)};
        const TextLayoutResult layout = LayoutText(*face, DecodeUtf8(text), settings, atlas);
        // Converts layout pixels to local units: characterSize 1 and fontSize 32 make a 16 pixel
        // glyph 0.5 high. The fontSize > 0 test above guards the division.
        const float unit = characterSize / static_cast<float>(fontSize);
        for (const PlacedGlyph& glyph : layout.glyphs)
            quads_.push_back({glyph.min * unit, glyph.max * unit, glyph.uvMin, glyph.uvMax});
    }
    key.atlasGeneration = atlas.Generation();
    key_ = std::move(key);
    return quads_;
}

TextMeshRenderer::~TextMeshRenderer() {
    // In a newer context these numbers may name other objects, so they are deleted only in the one
    // that made them.
    if (program_ && context_ == GraphicsContext::Generation()) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
    }
}

bool TextMeshRenderer::Prepare() {
    if (!GraphicsContext::Current()) return false;
    if (program_ && context_ == GraphicsContext::Generation()) return true;
    // A new context: the old names mean nothing there.
    context_ = GraphicsContext::Generation();
    program_ = std::make_unique<GlProgram>();
    // The new buffer has no storage yet; zero makes the next upload allocate it.
    capacity_ = 0;
    if (!program_->Build("TextMesh", shaders::kWorldTextVertex, shaders::kWorldTextFragment)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    SetVertexLayout(
        sizeof(Vertex),
        {{3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color), true}});
    glBindVertexArray(0);
    return true;
}

int TextMeshRenderer::Draw(const Scene& scene, const Camera& camera) {
    vertices_.clear();
    auto add = [this](const glm::mat4& model, const TextMesh::Quad& quad, glm::vec3 offset,
                      std::uint32_t color) {
        const glm::vec2 corners[4] = {quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
        // uvMin belongs to the bitmap's top-left corner, so the quad's bottom-left takes uvMin.x
        // with uvMax.y.
        const glm::vec2 uvs[4] = {
            {quad.uvMin.x, quad.uvMax.y}, quad.uvMax, {quad.uvMax.x, quad.uvMin.y}, quad.uvMin};
        for (int corner : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({glm::vec3(model * glm::vec4(glm::vec3(corners[corner], 0) + offset, 1)),
                                 uvs[corner], color});
    };
    for (TextMesh* textMesh : EnabledList<TextMesh>::All()) {
        if (textMesh->scene() != &scene || textMesh->IsDestroyed() || !textMesh->isActiveAndEnabled())
            continue;
        const glm::mat4& model = textMesh->transform()->localToWorldMatrix();
        const std::vector<TextMesh::Quad>& quads = textMesh->Quads();
        // Shadows go in first: depth is not written, so later triangles blend over earlier ones.
        if (textMesh->shadow)
            for (const TextMesh::Quad& quad : quads)
                add(model, quad, textMesh->shadowOffset, PackRgba8(textMesh->shadowColor));
        for (const TextMesh::Quad& quad : quads) add(model, quad, glm::vec3(0), PackRgba8(textMesh->color));
    }
    if (vertices_.empty() || !Prepare()) return 0;

    const glm::vec4 viewport = camera.pixelRect();
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.z), static_cast<GLsizei>(viewport.w));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    const glm::mat4 viewProjection = camera.shakenProjectionMatrix() * camera.worldToCameraMatrix();
    glUniformMatrix4fv(program_->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(program_->Location("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GlyphAtlas::Shared().Texture());

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Half as much again is reserved: 1000 bytes allocate 1500, and the text can grow to that
    // without new storage.
    if (bytes > capacity_) {
        capacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // A depth clear obeys this mask, so leaving it off would make the next one do nothing.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace eq
