/*
 * Turns the live particles of many systems into camera-facing quads in one vertex buffer. Build
 * writes four vertices a particle and notes each system's run of quads as a Range; Draw then draws
 * one such run, so a caller can change program or material between systems. Ranges hold plain
 * system pointers and are replaced by the next Build. Construction, Build and Draw all need a
 * current GL context.
 */
#include "engine/render/ParticleBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/VertexLayout.h"

namespace eq {

namespace {
constexpr int kFloatsPerVertex = 9;  // position, uv, colour
}

ParticleBatch::ParticleBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first, because it records the index buffer binding and the
    // layout set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    SetVertexLayout(kFloatsPerVertex * sizeof(float),
                    {{3, 0}, {2, 3 * sizeof(float)}, {4, 5 * sizeof(float)}});
    glBindVertexArray(0);
}

ParticleBatch::~ParticleBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void ParticleBatch::Build(const std::vector<const ParticleSystem*>& systems, glm::vec3 right, glm::vec3 up) {
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    vertices_.clear();
    ranges_.clear();
    std::uint32_t quads = 0;
    for (const ParticleSystem* system : systems) {
        if (system->particleCount() == 0) continue;
        // The range takes the running total before this system is added: systems with 3, 0 and 5
        // particles give quads 0 to 2 and 3 to 7, and the empty one gets no range.
        ranges_.push_back({system, quads, static_cast<std::uint32_t>(system->particleCount())});
        quads += static_cast<std::uint32_t>(system->particleCount());
        for (const Particle& p : system->particles()) {
            const glm::vec4 color = system->ColorOf(p);
            const float half = p.size * 0.5f;
            for (const auto& corner : kCorners) {
                // The corners lie half a size from the centre along each axis, and the same -1 or
                // 1 maps to a texture coordinate of 0 or 1.
                const glm::vec3 at = p.position + right * (corner[0] * half) + up * (corner[1] * half);
                vertices_.insert(vertices_.end(),
                                 {at.x, at.y, at.z, corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f, color.r,
                                  color.g, color.b, color.a});
            }
        }
    }
    if (quads == 0) return;

    glBindVertexArray(vao_);
    // Growth at least doubles: with room for 100 quads, a need for 120 writes indices for 200.
    if (quads > indexQuads_) {
        // Quad indices never change, so they are written only when more quads are needed.
        const std::uint32_t capacity = std::max(quads, indexQuads_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t q = 0; q < capacity; ++q) {
            // Quad 2 starts at vertex 8 and gets triangles 8, 10, 9 and 9, 10, 11, both clockwise
            // as the camera sees them.
            const std::uint32_t v = q * 4;
            indices.insert(indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexQuads_ = capacity;
    }
    const std::size_t bytes = vertices_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Allocates the vector's capacity rather than its size, so the buffer grows as rarely as the
    // vector does.
    if (bytes > vboBytes_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.capacity() * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
        vboBytes_ = vertices_.capacity() * sizeof(float);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void ParticleBatch::Draw(const Range& range) const {
    glBindVertexArray(vao_);
    // Six 4-byte indices a quad: a range starting at quad 10 begins at byte 240.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(range.quadCount * 6), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
}

}  // namespace eq
