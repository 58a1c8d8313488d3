#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eq {

class ParticleSystem;

// Camera-facing quads of every particle system in one dynamic vertex buffer, filled once per camera.
// The buffers only grow, so a steady number of particles allocates nothing from frame to frame.
class ParticleBatch {
public:
    ParticleBatch();
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    struct Range {
        const ParticleSystem* system;
        std::uint32_t firstQuad, quadCount;
    };

    // Builds the quads facing a camera with these right and up axes, and uploads them.
    void Build(const std::vector<const ParticleSystem*>& systems, glm::vec3 right, glm::vec3 up);
    const std::vector<Range>& ranges() const { return ranges_; }
    // Draws one range with the bound program.
    void Draw(const Range& range) const;

private:
    std::vector<float> vertices_;
    std::vector<Range> ranges_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0;
    std::uint32_t indexQuads_ = 0;
};

}  // namespace eq
