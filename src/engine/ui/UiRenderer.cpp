#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GraphicsContext.h"
#include "engine/ui/Sprite.h"

namespace eq::ui {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are drawn from their signed distance in pixels, so edges get one pixel of smoothing at any size.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vFill;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 coin(vec2 p, float r, vec4 gold) {
    float d = length(p);
    float edge = clamp(r - d + 0.5, 0.0, 1.0);
    vec3 rim = gold.rgb * 0.78;
    vec3 c = mix(rim, gold.rgb, clamp(r * 0.8 - d + 0.5, 0.0, 1.0));
    float ring = abs(d - r * 0.58) - r * 0.04;
    c = mix(c, rim, clamp(0.5 - ring, 0.0, 1.0));
    float shine = clamp(1.0 - length(p / r - vec2(-0.3, 0.35)) * 2.5, 0.0, 1.0);
    c = mix(c, vec3(1.0), shine * 0.45);
    return vec4(c, gold.a * edge);
}

void main() {
    int shade = int(vShape.w + 0.5);
    vec4 color = vColor;
    if (shade == 0) {
        color *= texture(uTexture, vUv);
    } else if (shade == 1) {
        color.a *= texture(uTexture, vUv).r;
    } else if (shade == 2) {
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    } else {
        color = coin(vLocal, vShape.z, vColor);
    }
    int method = int(vFill.x + 0.5);
    if (method == 1) {
        if ((vLocal.x + vShape.x) > vFill.y * 2.0 * vShape.x) discard;
    } else if (method == 2) {
        // Clockwise from the top.
        float turn = atan(vLocal.x, vLocal.y) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        if (turn > vFill.y) discard;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    Release();
}

void UiRenderer::Release() {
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
    context_ = GraphicsContext::Generation();

    program_ = std::make_unique<GlProgram>();
    if (!program_->Build("UI", kVertexShader, kFragmentShader)) {
        program_.reset();
        return false;
    }

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attribute = [&](GLuint location, GLint count, GLenum type, GLboolean normalized,
                         std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, normalized, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    attribute(5, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fill));
    glBindVertexArray(0);
    return true;
}

unsigned UiRenderer::ResolveTexture(TextureKey key) const {
    if (!key || key == &GlyphAtlas::Shared()) return GlyphAtlas::Shared().Texture();
    return static_cast<Sprite*>(const_cast<void*>(key))->Texture();
}

int UiRenderer::Draw(const UiMesh& mesh, glm::ivec2 viewport) {
    if (mesh.quadCount() == 0 || !Prepare()) return 0;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = mesh.vertices().size() * sizeof(UiVertex);
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices().data());
    if (mesh.quadCount() > indexQuads_) {
        // The same six indices for every quad, made once for the most quads seen.
        indexQuads_ = mesh.quadCount() + mesh.quadCount() / 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(indexQuads_) * 6);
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(program_->Location("uScreen"), static_cast<float>(viewport.x),
                static_cast<float>(viewport.y));
    glUniform1i(program_->Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    for (const UiMesh::Batch& batch : mesh.batches()) {
        glBindTexture(GL_TEXTURE_2D, ResolveTexture(batch.texture));
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace eq::ui
