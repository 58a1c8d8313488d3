#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameLoop.h"
#include "engine/render/Light.h"
#include "engine/render/ShaderSources.h"

namespace eq {

class Camera;
class GlProgram;
class GraphicsContext;
class Light;
class Mesh;
class ParticleSystem;
class Scene;
struct Material;

// Draws the scene's enabled cameras in increasing depth: for each, the shadow map of the main light (the
// scene's first enabled Light), the clear, the sky, the mesh renderers (nearest first, floors last), then
// the particles; last the blur, when a Blur is active. Copies of one mesh in one look (all of a material but
// its colour) draw as one instanced draw, nearest first; merged trees (StaticBatchRoot) as one draw per
// look, the shadow map's casters one draw per mesh. The UI draws after it, over the result, and the caller
// presents. Owns GL objects: destroy it before the graphics context.
class Renderer : public FrameSystem {
public:
    Renderer(GraphicsContext& context, Scene& scene);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // How far in front of the camera shadows reach.
    float shadowDistance = 40;
    // The most shadow a light gets on this device: a light asking for more gets this.
    LightShadows shadowQuality = LightShadows::Soft;
    // The finest shadow map on this device: a light asking for a finer one gets this.
    ShadowResolution shadowResolution = ShadowResolution::VeryHigh;
    // The shadows a device class affords (0 the weakest to 3): none, hard, then soft.
    static LightShadows ShadowQualityFor(int deviceClass);
    // The finest shadow map a device class affords: 512 texels square on the weakest two (a quarter of
    // the texels of the lights' default), any above.
    static ShadowResolution ShadowResolutionFor(int deviceClass);

    void Render() override;
    // False when the plain programs did not build (logged); Render then only clears. Variants build
    // when first drawn, the richest ones one a frame from the second frame on.
    bool ready() const;

    // The draw calls of the last Render: the meshes' (one per instanced run) and the shadow map's; and
    // the size of the shadow map it drew (texels square, 0 for none).
    struct DrawCounts {
        int meshes = 0;
        int shadowCasters = 0;
        int shadowMapSize = 0;
    };
    const DrawCounts& lastDraws() const { return lastDraws_; }

private:
    struct Programs;
    struct FrameLights;
    void WarmUpNextProgram();
    struct Draw {
        GlProgram* program;
        std::uint64_t* pass;
        const Material* material;
        Mesh* mesh;
        int subMesh;
        const glm::mat4* model;
        unsigned texture;
        float closest;  // how close its bounds come to the camera
        bool floor;     // drawn after the rest (IsFloorBelow)
        int order;
    };
    // Draws [first, end) of draws_, one instanced draw.
    struct Run {
        std::size_t first, end;
        bool floor;
        float closest;
    };
    struct Caster {
        Mesh* mesh;
        int subMesh;
        const glm::mat4* model;
    };

    void DrawCamera(const Camera& camera, const FrameLights& lights);
    void DrawShadowMap(const Camera& camera, const FrameLights& lights);
    void DrawSky(const Camera& camera, const glm::mat4& viewProjection, const Material& sky);
    void DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, const FrameLights& lights);
    void DrawParticles(const Camera& camera, const glm::mat4& viewProjection);
    static void SetFog(GlProgram& program);

    GraphicsContext& context_;
    Scene& scene_;
    std::unique_ptr<Programs> gl_;
    // Scratch lists reused every frame.
    std::vector<Camera*> cameras_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<Draw> draws_;
    std::vector<Run> runs_;
    std::vector<Caster> casters_;
    // One instanced draw's uniforms.
    std::array<glm::mat4, shaders::kMaxInstances> instanceModels_;
    std::array<glm::mat3, shaders::kMaxInstances> instanceNormals_;
    std::array<glm::vec4, shaders::kMaxInstances> instanceColors_;
    // Counts drawing passes, so each program gets a pass's shared uniforms once.
    std::uint64_t pass_ = 0;
    DrawCounts lastDraws_;
};

}  // namespace eq
