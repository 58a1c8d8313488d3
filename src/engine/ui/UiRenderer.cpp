/*
 * Uploads the frame's UI quads and draws them batch by batch. Draw goes through Prepare, which
 * makes the shader, vertex array and buffers on first use and again when the graphics context's
 * generation has changed; context_ holds the generation they were made under, 0 for none. The
 * buffers are kept between frames and only grow, so a steady UI just rewrites its vertices.
 * Batches go out in mesh order, because without a depth test later quads must blend over earlier
 * ones.
 */
#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/VertexLayout.h"
#include "engine/ui/Sprite.h"

namespace eq::ui {

UiRenderer::~UiRenderer() {
    Release();
}

void UiRenderer::Release() {
    // Names from a lost context are only forgotten: deleting them under a new one could hit other
    // objects with the same numbers.
    if (context_ && context_ == GraphicsContext::Generation()) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    program_.reset();
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = 0;
    indexQuads_ = 0;
    context_ = 0;
}

bool UiRenderer::Prepare() {
    if (!GraphicsContext::Current()) return false;
    // A program that failed to build is not tried again under the same context (the log has why).
    if (context_ == GraphicsContext::Generation()) return program_ != nullptr;
    Release();
    // Recorded before the build, so that a failure is remembered as well.
    context_ = GraphicsContext::Generation();

    program_ = std::make_unique<GlProgram>();
    if (!program_->Build("UI", shaders::kUiVertex, shaders::kUiFragment)) {
        program_.reset();
        return false;
    }

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Draw gets the index buffer back by binding the
    // array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    SetVertexLayout(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                       {2, offsetof(UiVertex, uv)},
                                       {4, offsetof(UiVertex, color), true},
                                       {2, offsetof(UiVertex, local)},
                                       {4, offsetof(UiVertex, shape)},
                                       {2, offsetof(UiVertex, fill)}});
    glBindVertexArray(0);
    return true;
}

unsigned UiRenderer::ResolveTexture(TextureKey key) const {
    if (!key || key == &GlyphAtlas::Shared()) return GlyphAtlas::Shared().Texture();
    // The key must have been converted from a TextureSource pointer: a cast from void* makes no
    // adjustment for base classes.
    return static_cast<TextureSource*>(const_cast<void*>(key))->Texture();
}

int UiRenderer::Draw(const UiMesh& mesh, glm::ivec2 viewport) {
    if (mesh.quadCount() == 0 || !Prepare()) return 0;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = mesh.vertices().size() * sizeof(UiVertex);
    if (bytes > vertexCapacity_) {
        // Half as much again, so 1000 bytes reserve 1500 and a slowly growing UI doesn't
        // reallocate every frame.
        vertexCapacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices().data());
    if (mesh.quadCount() > indexQuads_) {
        // The same six indices for every quad, made once for the most quads seen.
        indexQuads_ = mesh.quadCount() + mesh.quadCount() / 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(indexQuads_) * 6);
        // Quad 2 gives 8, 9, 10 and 8, 10, 11: two triangles sharing the diagonal from bottom left
        // to top right.
        for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(indexQuads_); ++quad)
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(quad * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(program_->Location("uScreen"), static_cast<float>(viewport.x),
                static_cast<float>(viewport.y));
    glUniform1i(program_->Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    for (const UiMesh::Batch& batch : mesh.batches()) {
        glBindTexture(GL_TEXTURE_2D, ResolveTexture(batch.texture));
        // The offset is in bytes: a batch whose first quad is 10 starts at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would break the next one.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace eq::ui
