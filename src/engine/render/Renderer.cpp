#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Blur.h"
#include "engine/render/BlurPass.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShaderVariants.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextureCache.h"

namespace eq {

struct Renderer::Programs {
    ShaderVariants mesh{
        "mesh", shaders::kMeshVertex, shaders::kMeshFragment, {"SHADING", "SHADOWS", "FOG", "TEXTURED"}};
    ShaderVariants particles{
        "particles", shaders::kParticleVertex, shaders::kParticleFragment, {"FOG", "ROUND"}};
    GlProgram depth, sky;
    bool built = false;
    int framesRendered = 0;
    int warmedUp = 0;  // how many of the programs built ahead of their first use are built
    TextureCache textures;
    ShadowMap shadowMap;
    ParticleBatch particleBatch;
    BlurPass blur;
    unsigned emptyVao = 0;
};

// What every draw of a frame shares: the main light and the ambient light.
struct Renderer::FrameLights {
    const Light* light = nullptr;
    glm::vec3 direction{0, -1, 0};
    glm::vec3 color{0};
    glm::vec3 ambient{0};
    bool shadows = false;
    LightShadows kind = LightShadows::None;
};

namespace {

template <class T>
bool Drawable(const T* component, const Scene& scene) {
    return component->scene() == &scene && !component->IsDestroyed();
}

float MaxScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

// Whether any of the mesh may show inside the frustum, from its bounds' enclosing sphere.
bool InView(const Frustum& frustum, const Mesh& mesh, const glm::mat4& model) {
    const Bounds& bounds = mesh.bounds();
    const glm::vec3 center(model * glm::vec4(bounds.center, 1));
    return frustum.Intersects(center, glm::length(bounds.extents) * MaxScale(model));
}

void SetUniform(GlProgram& program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(program.Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetUniform(GlProgram& program, const char* name, const glm::vec3& v) {
    glUniform3f(program.Location(name), v.x, v.y, v.z);
}
void SetUniform(GlProgram& program, const char* name, const glm::vec4& v) {
    glUniform4f(program.Location(name), v.x, v.y, v.z, v.w);
}

int ShadingOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return 0;
        case ShaderKind::Emissive:
            return 2;
        default:
            return 1;
    }
}

int FogVariant() {
    const RenderSettings& settings = RenderSettings::Active();
    return settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0;
}

// Whether two draws, sorted next to each other, can be copies in one instanced draw.
template <class Draw>
bool SameRun(const Draw& a, const Draw& b) {
    return a.program == b.program && a.texture == b.texture && a.mesh == b.mesh && a.subMesh == b.subMesh &&
           a.material->emission == b.material->emission && a.material->tiling == b.material->tiling &&
           a.material->offset == b.material->offset;
}

// Nothing draws with the stencil. Clearing it with the depth lets the driver clear the buffer they share
// whole; a clear of the depth alone must keep the stencil bits, which costs a software GPU about a
// millisecond a frame at 720x1280.
constexpr GLbitfield kDepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// Drawn by the merge of its tree instead, while that merge is drawn at all.
bool Merged(const MeshRenderer& renderer, const Scene& scene) {
    return renderer.batch() && Drawable(renderer.batch(), scene);
}

}  // namespace

LightShadows Renderer::ShadowQualityFor(int deviceClass) {
    return deviceClass <= 0 ? LightShadows::None : deviceClass == 1 ? LightShadows::Hard : LightShadows::Soft;
}

ShadowResolution Renderer::ShadowResolutionFor(int deviceClass) {
    return deviceClass <= 1 ? ShadowResolution::Low : ShadowResolution::VeryHigh;
}

Renderer::Renderer(GraphicsContext& context, Scene& scene)
    : context_(context), scene_(scene), gl_(std::make_unique<Programs>()) {
    // Only the plain programs build here; every variant builds when first drawn, so the first frame
    // compiles what it draws and no more (a software GPU takes a few milliseconds a program).
    gl_->built = gl_->depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
                 gl_->sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenVertexArrays(1, &gl_->emptyVao);
}

// The richest variants, which the first frame does not draw, build one a frame from the second frame
// on: a later first use finds them ready, and a fault in their sources is logged early.
void Renderer::WarmUpNextProgram() {
    if (gl_->framesRendered++ == 0 || !gl_->built) return;
    switch (gl_->warmedUp) {
        case 0:
            gl_->mesh.Get({0, 1, 1, 1});
            break;
        case 1:
            gl_->particles.Get({1, 1});
            break;
        case 2:
            gl_->particles.Get({1, 0});
            break;
        default:
            return;
    }
    ++gl_->warmedUp;
}

Renderer::~Renderer() {
    glDeleteVertexArrays(1, &gl_->emptyVao);
}

bool Renderer::ready() const {
    return gl_->built;
}

void Renderer::Render() {
    WarmUpNextProgram();
    const glm::ivec2 size = context_.DrawableSize();
    Screen::SetSize(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    lastDraws_ = {};

    cameras_.clear();
    for (Camera* camera : EnabledList<Camera>::All())
        if (Drawable(camera, scene_)) cameras_.push_back(camera);
    // An insertion sort: stable like std::stable_sort, without its scratch buffer on every frame.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    if (cameras_.empty() || !gl_->built) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
        return;
    }

    FrameLights lights;
    const RenderSettings& settings = RenderSettings::Active();
    float bounce = 1;
    for (const Light* light : EnabledList<Light>::All())
        if (Drawable(light, scene_)) {
            lights.light = light;
            lights.direction = glm::normalize(light->transform()->forward());
            lights.color = glm::vec3(light->color) * light->intensity;
            lights.kind = std::min(light->shadows, shadowQuality);
            lights.shadows = lights.kind != LightShadows::None && light->shadowStrength > 0;
            bounce = light->bounceIntensity;
            break;
        }
    lights.ambient = glm::vec3(settings.ambientLight) * settings.ambientIntensity * bounce;

    for (StaticBatchRoot* root : EnabledList<StaticBatchRoot>::All())
        if (Drawable(root, scene_)) root->Refresh();
    for (const Camera* camera : cameras_) DrawCamera(*camera, lights);
    // A camera drawing into a texture may have been the last; the blur works on the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);

    for (const Blur* blur : EnabledList<Blur>::All())
        if (Drawable(blur, scene_) && blur->active()) {
            gl_->blur.Apply(size, blur->strength, blur->iterations);
            break;
        }

    // Leave plain state for whatever draws next (the UI).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::DrawCamera(const Camera& camera, const FrameLights& lights) {
    if (lights.shadows) DrawShadowMap(camera, lights);

    const glm::vec4 rect = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(rect.x)), y = static_cast<GLint>(std::lround(rect.y));
    const GLsizei width = static_cast<GLsizei>(std::lround(rect.z)),
                  height = static_cast<GLsizei>(std::lround(rect.w));
    if (width <= 0 || height <= 0) return;
    if (RenderTexture* target = camera.targetTexture()) {
        if (!target->Bind()) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const glm::mat4 viewProjection = camera.shakenProjectionMatrix() * camera.worldToCameraMatrix();
    const Material& sky = RenderSettings::Active().skybox;
    const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && sky.shader == ShaderKind::Sky;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Any material but a sky is its flat colour; a sky covers every pixel itself.
            glClearColor(sky.color.r, sky.color.g, sky.color.b, 1);
            glClear(drawSky ? kDepthAndStencil : GL_COLOR_BUFFER_BIT | kDepthAndStencil);
            break;
        case CameraClearFlags::SolidColor:
            // A texture keeps the colour's alpha, so what it shows can stand over other things.
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                         camera.targetTexture() ? camera.backgroundColor.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
            break;
        case CameraClearFlags::Depth:
            glClear(kDepthAndStencil);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    if (drawSky) DrawSky(camera, viewProjection, sky);
    DrawMeshes(camera, viewProjection, lights);
    DrawParticles(camera, viewProjection);
}

void Renderer::DrawShadowMap(const Camera& camera, const FrameLights& lights) {
    ShadowMap& map = gl_->shadowMap;
    const Light& light = *lights.light;
    const int finest = Light::MapSize(shadowResolution);
    map.Begin(light, lights.kind, std::min(light.shadowMapSize(), finest), camera, shadowDistance);
    lastDraws_.shadowMapSize = map.size();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The nearest surface to the light is always turned to it, so faces turned away are left out: on a
    // software GPU that halves the pass. Open meshes (a plane, the pole's tube) cast from the side they
    // turn to the light.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    GlProgram& program = gl_->depth;
    program.Use();
    SetUniform(program, "uViewProjection", map.lightViewProjection());
    // Only what lies in the light's box can cast into the map. Copies of one mesh cast in one draw.
    const Frustum frustum = Frustum::FromMatrix(map.lightViewProjection());
    casters_.clear();
    auto cast = [&](Mesh& mesh, int subMesh, const glm::mat4& model) {
        casters_.push_back({&mesh, subMesh, &model});
    };
    for (MeshRenderer* renderer : EnabledList<MeshRenderer>::All()) {
        if (!Drawable(renderer, scene_) || !renderer->castShadows || !renderer->mesh() ||
            Merged(*renderer, scene_))
            continue;
        const glm::mat4& model = renderer->transform()->localToWorldMatrix();
        Mesh& mesh = *renderer->mesh();
        if (!InView(frustum, mesh, model)) continue;
        for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh)
            if (renderer->MaterialFor(subMesh).shader == ShaderKind::Lit) cast(mesh, subMesh, model);
    }
    for (const StaticBatchRoot* root : EnabledList<StaticBatchRoot>::All()) {
        if (!Drawable(root, scene_)) continue;
        const glm::mat4& model = root->transform()->localToWorldMatrix();
        if (root->casters() && InView(frustum, *root->casters(), model)) cast(*root->casters(), 0, model);
    }
    std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) {
        return std::tie(a.mesh, a.subMesh) < std::tie(b.mesh, b.subMesh);
    });
    const int models = program.Location("uModel");
    for (std::size_t first = 0; first < casters_.size();) {
        const Caster& run = casters_[first];
        int count = 0;
        while (first + count < casters_.size() && count < shaders::kMaxInstances &&
               casters_[first + count].mesh == run.mesh && casters_[first + count].subMesh == run.subMesh) {
            instanceModels_[count] = *casters_[first + count].model;
            ++count;
        }
        glUniformMatrix4fv(models, count, GL_FALSE, glm::value_ptr(instanceModels_[0]));
        run.mesh->Draw(run.subMesh, count);
        ++lastDraws_.shadowCasters;
        first += static_cast<std::size_t>(count);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    map.End();
}

// The sky fills the whole view before the meshes, without reading or writing depth: a software GPU
// paints every pixel of an opaque full-view draw faster than it tests the depth of each, and the meshes'
// depth test never meets the sky.
void Renderer::DrawSky(const Camera& camera, const glm::mat4& viewProjection, const Material& sky) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    GlProgram& program = gl_->sky;
    program.Use();
    SetUniform(program, "uInverseViewProjection", glm::inverse(viewProjection));
    SetUniform(program, "uCameraPosition", camera.transform()->position());
    SetUniform(program, "uTopColor", sky.topColor);
    SetUniform(program, "uHorizonColor", sky.horizonColor);
    SetUniform(program, "uBottomColor", sky.bottomColor);
    // Rows follow the gradient, which changes mostly from top to bottom.
    constexpr int kColumns = 4, kRows = 24;
    glUniform2i(program.Location("uGrid"), kColumns, kRows);
    glBindVertexArray(gl_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
}

void Renderer::SetFog(GlProgram& program) {
    const RenderSettings& settings = RenderSettings::Active();
    SetUniform(program, "uFogColor", glm::vec3(settings.fogColor));
    SetUniform(program, "uFogParams",
               glm::vec3(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance));
}

void Renderer::DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, const FrameLights& lights) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gl_->shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);

    ++pass_;
    const int frameShadows = lights.shadows ? 1 : 0;
    const int fog = FogVariant();
    // What every program of this pass shares, set the first time the pass uses it.
    auto setShared = [&](GlProgram& program) {
        SetUniform(program, "uViewProjection", viewProjection);
        SetUniform(program, "uCameraPosition", camera.transform()->position());
        SetUniform(program, "uLightDirection", lights.direction);
        SetUniform(program, "uLightColor", lights.color);
        SetUniform(program, "uAmbient", lights.ambient);
        SetFog(program);
        glUniform1i(program.Location("uTexture"), 0);
        if (!lights.shadows) return;
        const ShadowMap& map = gl_->shadowMap;
        glUniform1i(program.Location("uShadowMap"), 1);
        SetUniform(program, "uShadowMatrix", map.shadowMatrix());
        glUniform1f(program.Location("uShadowStrength"),
                    std::clamp(lights.light->shadowStrength, 0.0f, 1.0f));
        const float texel = map.texelWorldSize();
        glUniform1f(program.Location("uShadowDepthBias"),
                    lights.light->shadowBias * texel / map.depthRange());
        glUniform1f(program.Location("uShadowNormalBias"), lights.light->shadowNormalBias * texel);
    };

    // Gather the visible draws, then sort them by program, texture and look, so consecutive draws share
    // as much state as they can.
    draws_.clear();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const glm::vec3 eye = camera.transform()->position();
    auto add = [&](Mesh& mesh, int subMesh, const Material& material, bool receiveShadows,
                   const glm::mat4& model) {
        const int shading = ShadingOf(material.shader);
        const bool textured = !material.texture.empty();
        const ShaderVariants::Variant variant =
            gl_->mesh.Get({shading, shading == 0 && receiveShadows ? frameShadows : 0, shading == 2 ? 0 : fog,
                           textured ? 1 : 0});
        if (!variant.program) return;
        const Bounds& bounds = mesh.bounds();
        const float reach = glm::length(bounds.extents) * MaxScale(model);
        draws_.push_back({variant.program, variant.pass, &material, &mesh, subMesh, &model,
                          textured ? gl_->textures.Get(material.texture) : 0u,
                          glm::distance(glm::vec3(model * glm::vec4(bounds.center, 1)), eye) - reach,
                          IsFloorBelow(bounds, model, eye), static_cast<int>(draws_.size())});
    };
    for (MeshRenderer* renderer : EnabledList<MeshRenderer>::All()) {
        if (!Drawable(renderer, scene_) || !renderer->mesh() || Merged(*renderer, scene_)) continue;
        const glm::mat4& model = renderer->transform()->localToWorldMatrix();
        Mesh& mesh = *renderer->mesh();
        if (!InView(frustum, mesh, model)) continue;
        for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh)
            add(mesh, subMesh, renderer->MaterialFor(subMesh), renderer->receiveShadows, model);
    }
    for (const StaticBatchRoot* root : EnabledList<StaticBatchRoot>::All()) {
        if (!Drawable(root, scene_)) continue;
        const glm::mat4& model = root->transform()->localToWorldMatrix();
        for (const StaticBatchRoot::Group& group : root->groups())
            if (InView(frustum, *group.mesh, model))
                add(*group.mesh, 0, group.material, group.receiveShadows, model);
    }
    // Copies of one mesh in one look draw together, nearest first; a look is all but the colour, which
    // each copy brings along.
    auto key = [](const Draw& d) {
        const Material& m = *d.material;
        return std::tuple(d.program, d.texture, d.mesh, d.subMesh, m.emission, m.tiling.x, m.tiling.y,
                          m.offset.x, m.offset.y, d.closest, d.order);
    };
    std::sort(draws_.begin(), draws_.end(), [&](const Draw& a, const Draw& b) { return key(a) < key(b); });
    runs_.clear();
    for (std::size_t first = 0; first < draws_.size();) {
        std::size_t end = first + 1;
        while (end < draws_.size() && end - first < static_cast<std::size_t>(shaders::kMaxInstances) &&
               SameRun(draws_[first], draws_[end]))
            ++end;
        runs_.push_back({first, end, draws_[first].floor, draws_[first].closest});
        first = end;
    }
    // Front to back, floors last, so the depth test spares the software GPU the shading of what is hidden.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        return std::tie(a.floor, a.closest, a.first) < std::tie(b.floor, b.closest, b.first);
    });

    GlProgram* bound = nullptr;
    for (const Run& run : runs_) {
        const Draw& draw = draws_[run.first];
        GlProgram& program = *draw.program;
        if (&program != bound) {
            program.Use();
            bound = &program;
            if (*draw.pass != pass_) {
                setShared(program);
                *draw.pass = pass_;
            }
        }
        const int count = static_cast<int>(run.end - run.first);
        for (int i = 0; i < count; ++i) {
            const Draw& copy = draws_[run.first + static_cast<std::size_t>(i)];
            instanceModels_[i] = *copy.model;
            instanceNormals_[i] = glm::transpose(glm::inverse(glm::mat3(*copy.model)));
            instanceColors_[i] = copy.material->color;
        }
        glUniformMatrix4fv(program.Location("uModel"), count, GL_FALSE, glm::value_ptr(instanceModels_[0]));
        glUniformMatrix3fv(program.Location("uNormalMatrix"), count, GL_FALSE,
                           glm::value_ptr(instanceNormals_[0]));
        glUniform4fv(program.Location("uColor"), count, glm::value_ptr(instanceColors_[0]));
        const Material& material = *draw.material;
        glUniform1f(program.Location("uEmission"), material.emission);
        SetUniform(program, "uUvTransform", glm::vec4(material.tiling, material.offset));
        if (draw.texture) glBindTexture(GL_TEXTURE_2D, draw.texture);
        draw.mesh->Draw(draw.subMesh, count);
        ++lastDraws_.meshes;
    }
}

void Renderer::DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
    particleSystems_.clear();
    for (const ParticleSystem* system : EnabledList<ParticleSystem>::All())
        if (Drawable(system, scene_) && system->particleCount() > 0) particleSystems_.push_back(system);
    if (particleSystems_.empty()) return;

    ParticleBatch& batch = gl_->particleBatch;
    const Transform* view = camera.transform();
    batch.Build(particleSystems_, view->right(), view->up());

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    ++pass_;
    const int fog = FogVariant();
    for (const ParticleBatch::Range& range : batch.ranges()) {
        const Material& material = range.system->material;
        const bool round = material.texture.empty();
        const ShaderVariants::Variant variant = gl_->particles.Get({fog, round ? 1 : 0});
        if (!variant.program) continue;
        GlProgram& program = *variant.program;
        program.Use();
        if (*variant.pass != pass_) {
            SetUniform(program, "uViewProjection", viewProjection);
            SetUniform(program, "uCameraPosition", view->position());
            SetFog(program);
            glUniform1i(program.Location("uTexture"), 0);
            *variant.pass = pass_;
        }
        SetUniform(program, "uColor", material.color);
        if (!round) glBindTexture(GL_TEXTURE_2D, gl_->textures.Get(material.texture));
        batch.Draw(range);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace eq
