/*
 * Makes the drawing components available under string names and lets animation clips reach a
 * mesh's tint. Each component registration pairs a C++ type with its name, while the colour
 * property is registered as a pair of functions, one reading from a GameObject and one writing to
 * it. Both find the MeshRenderer anew on each call, so no pointer to it is kept between calls.
 */
#include "engine/render/RenderComponents.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/StaticBatch.h"

namespace eq {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<CameraShake>("CameraShake");
    ComponentRegistry::Register<Blur>("Blur");
    ComponentRegistry::Register<SceneRenderSettings>("SceneRenderSettings");
    ComponentRegistry::Register<StaticBatchRoot>("StaticBatchRoot");
    // The shapes are listed one by one; their base ProceduralMesh has pure virtual functions, so
    // it cannot be created itself.
    ComponentRegistry::Register<RoundedBox>("RoundedBox");
    ComponentRegistry::Register<Prism>("Prism");
    ComponentRegistry::Register<Cone>("Cone");
    ComponentRegistry::Register<Pie>("Pie");
    ComponentRegistry::Register<Donut>("Donut");
    ComponentRegistry::Register<BarChart>("BarChart");
    // Clips that tint a mesh change the renderer's own copy of its material, never the shared asset.
    AnimatedProperties::Register({"materialColor", "rgba",
                                  [](GameObject& object, glm::vec4& value) {
                                      const auto* renderer = object.GetComponent<MeshRenderer>();
                                      // Without a renderer, `value` stays as the caller passed it
                                      // and the result is false.
                                      if (renderer) value = renderer->sharedMaterial().color;
                                      return renderer != nullptr;
                                  },
                                  [](GameObject& object, const glm::vec4& value) {
                                      // An object without a renderer is passed over silently.
                                      if (auto* renderer = object.GetComponent<MeshRenderer>())
                                          renderer->material().color = value;
                                  }});
}

}  // namespace eq
