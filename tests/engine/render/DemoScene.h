/*
 * Fills a scene with lit primitives, rails, sparks, fog and a tagged camera, and hands back
 * pointers to the parts a caller may want to drive. The pole starts with an empty mesh:
 * BuildDemoScene leaves its shape to the caller, who can fill it with Tube::Build and repeat that
 * each frame with another sag. Tube keeps its vertex and index storage between calls, so one
 * instance should live as long as the animation.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace eq::demo {

inline Material Colored(const char* name, glm::vec4 color, ShaderKind shader = ShaderKind::Lit) {
    Material material;
    material.name = name;
    material.color = color;
    material.shader = shader;
    return material;
}

// Position is in world space, scale and rotation are local. The renderer is returned so that a
// caller can adjust it further, as the floor does with its shadows.
inline MeshRenderer* Place(Scene& scene, PrimitiveType type, glm::vec3 position, glm::vec3 scale,
                           const Material& material, glm::vec3 euler = glm::vec3(0)) {
    GameObject* object = CreatePrimitive(scene, type);
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    object->transform()->SetLocalEulerAngles(euler);
    auto* renderer = object->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

// A pole-like tube along x: `rings` rings of `sides` vertices, sagging by `sag` in the middle. Built into
// caller-owned scratch so rebuilding every frame reuses the same storage.
struct Tube {
    // At least 2 rings are needed, since Build divides by rings - 1, and at least 3 sides for a
    // tube with any volume.
    int rings = 12, sides = 6;
    float length = 3, radius = 0.05f;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;

    // Lays rings of vertices along a sine-shaped centre line and joins neighbours with triangles;
    // the ends stay open. The default 12 by 6 tube has 72 vertices and 11 * 6 * 2 = 132 triangles.
    void Build(Mesh& mesh, float sag) {
        // resize and clear keep the capacity, so later builds of the same size do not allocate
        // here.
        vertices.resize(static_cast<std::size_t>(rings * sides));
        triangles.clear();
        for (int k = 0; k < rings; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(rings - 1);
            // The sine is 0 at both ends, which stay at x = -1.5 and 1.5 for length 3. With 12
            // rings none falls exactly in the middle; the lowest drop by about 0.99 of the sag.
            const glm::vec3 center((t - 0.5f) * length, -sag * std::sin(t * glm::pi<float>()), 0);
            for (int j = 0; j < sides; ++j) {
                const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
                vertices[static_cast<std::size_t>(k * sides + j)] =
                    center + glm::vec3(0, std::sin(a), std::cos(a)) * radius;
            }
        }
        const auto r = static_cast<std::uint32_t>(sides);
        for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(rings); ++k)
            for (std::uint32_t i = 1; i <= r; ++i) {
                // The remainder closes the ring: with 6 sides, i = 6 gives p = 0 and q = 5,
                // joining the last vertex to the first.
                const std::uint32_t p = i % r, q = i - 1;
                // Both triangles of a quad wind the same way. For k = 0 and i = 1 with 6 sides the
                // indices are 1, 0, 7 and 7, 0, 6.
                triangles.insert(triangles.end(), {k * r + p, k * r + q, (k + 1) * r + p, (k + 1) * r + p,
                                                   k * r + q, (k + 1) * r + q});
            }
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        // Normals follow from vertices and triangles, so both must be set first.
        mesh.RecalculateNormals();
    }
};

// Plain pointers to components of the scene's objects; they own nothing and must not be used once
// those objects are gone.
struct DemoScene {
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* pole = nullptr;
    ParticleSystem* sparks = nullptr;
};

// Lit primitives on a floor, a pair of rails with a pole across them, a burst of sparks, fog and sky.
inline DemoScene BuildDemoScene(Scene& scene) {
    DemoScene demo;
    RenderSettings& settings = RenderSettings::Active();
    // The active settings are shared, so they go back to their defaults first and nothing set
    // earlier carries over.
    settings = RenderSettings{};
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = {0.8f, 0.88f, 1, 1};
    // The far block, about 36 units from the camera, ends up roughly three quarters into the fog:
    // (36 - 8) / (45 - 8) = 0.76.
    settings.fogStartDistance = 8;
    settings.fogEndDistance = 45;

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    // With this tag Camera::main() prefers this camera over untagged ones, whatever order they
    // were added in.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 3, -6});
    cameraObject->transform()->SetEulerAngles({15, 0, 0});
    demo.camera = cameraObject->AddComponent<Camera>();

    GameObject* lightObject = scene.CreateGameObject("Directional Light");
    lightObject->transform()->SetEulerAngles({50, -30, 0});
    demo.light = lightObject->AddComponent<Light>();

    // Nothing lies below the floor, so it only receives shadows: casting would fill the whole map for
    // nothing.
    Place(scene, PrimitiveType::Plane, {0, 0, 20}, {2, 1, 5}, Colored("Floor", {0.55f, 0.75f, 0.45f, 1}))
        ->castShadows = false;
    Place(scene, PrimitiveType::Cube, {-2, 0.5f, 2}, glm::vec3(1), Colored("Crate", {0.9f, 0.5f, 0.2f, 1}),
          {0, 30, 0});
    Place(scene, PrimitiveType::Sphere, {2, 0.5f, 3}, glm::vec3(1), Colored("Ball", {0.3f, 0.5f, 0.95f, 1}));
    Place(scene, PrimitiveType::Capsule, {-3, 1, 8}, glm::vec3(1), Colored("Pill", {0.9f, 0.3f, 0.5f, 1}));
    Place(scene, PrimitiveType::Cylinder, {3, 1, 10}, glm::vec3(1), Colored("Post", {0.85f, 0.85f, 0.3f, 1}));
    Place(scene, PrimitiveType::Cube, {0, 1.5f, 30}, glm::vec3(3),
          Colored("Far Block", {0.7f, 0.2f, 0.2f, 1}));
    const Material rail = Colored("Rail", {0.35f, 0.35f, 0.4f, 1});
    // The rails stand at the ends of a default Tube, whose length of 3 reaches from -1.5 to 1.5.
    // Turning the cylinders by 90 degrees about x lays them along z.
    for (float x : {-1.5f, 1.5f})
        Place(scene, PrimitiveType::Cylinder, {x, 1, 20}, {0.1f, 20, 0.1f}, rail, {90, 0, 0});

    GameObject* poleObject = scene.CreateGameObject("Pole");
    poleObject->transform()->SetPosition({0, 1.1f, 1});
    demo.pole = poleObject->AddComponent<MeshRenderer>();
    demo.pole->SetMesh(std::make_shared<Mesh>());
    demo.pole->SetSharedMaterial(Colored("Pole", {0.95f, 0.95f, 0.95f, 1}));

    GameObject* sparksObject = scene.CreateGameObject("Sparks");
    sparksObject->transform()->SetPosition({0, 1.5f, 4});
    auto* sparks = sparksObject->AddComponent<ParticleSystem>();
    // No steady emission: the sparks come from the burst entry alone.
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, 150}};
    sparks->duration = 1;
    sparks->startLifetime = 0.9f;
    sparks->startSpeed = 3;
    sparks->startSize = 0.15f;
    sparks->shape = ParticleShape::Sphere;
    sparks->radius = 0.2f;
    sparks->gravityModifier = 0.5f;
    // The sparks turn from yellow to red while alpha falls to 0, so they fade out instead of
    // vanishing at the end of their life.
    sparks->colorOverLifetime.keys = {{0, {1, 0.9f, 0.3f, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
    demo.sparks = sparks;
    return demo;
}

}  // namespace eq::demo
