#pragma once
#include <string_view>

namespace eq {
class GameObject;
class Scene;
}  // namespace eq

// Makes every game component type and design asset kind known to the registries, so the scene,
// templates and design files can name them. Call once at start-up, after the engine's own.
void RegisterGameContent();

// Builds the scene file "Scenes/<name>" into `scene`. Every error is logged; nothing is built (and
// nullptr returned) when the file is refused, missing or broken.
eq::GameObject* InstantiateScene(eq::Scene& scene, std::string_view name);
