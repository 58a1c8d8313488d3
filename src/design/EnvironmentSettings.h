#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

// One environment skin: replacement parts and materials for layers, the sky, the light and the fog.
// Templates and materials are held as resource paths; a material's name is the last part of its path.
struct EnvironmentDesign {
    std::string environtmentName;
    // Offered by the debug panel only.
    bool isDebugSkin = false;
    std::vector<std::string> skinPrefabs;
    // Replacement parts, looked up by the part's object name (the last part of the path).
    std::vector<std::string> androidSkinPrefabsOverrides;
    std::vector<std::string> skinMaterials;
    std::string skyboxMaterial;
    // Degrees.
    glm::vec3 lightRotation{0, 0, 0};
    glm::vec4 lightColor{1, 1, 1, 1};
    float intensity = 0;
    float indirectMultiplier = 0;
    eq::LightShadows shadowType = eq::LightShadows::None;
    float strength = 0;
    float bias = 0;
    float normalBias = 0;
    float nearPlane = 0;
    eq::ShadowResolution resolution = eq::ShadowResolution::Low;
    bool enableFog = false;
    glm::vec4 fogColor{0, 0, 0, 1};
    eq::FogMode fogMode = eq::FogMode::Linear;
    float fogDensity = 0;
    float linearFogStart = 0;
    float linearFogEnd = 0;

    // The skin's material or part of that name; nullptr when it has none.
    const std::string* GetSkinMaterial(std::string_view _name);
    const std::string* GetSkinPrefab(std::string_view _name);

    template <class V>
    void Visit(V& v) {
        FIELD(environtmentName);
        FIELD(isDebugSkin);
        FIELD(skinPrefabs);
        FIELD(androidSkinPrefabsOverrides);
        FIELD(skinMaterials);
        FIELD(skyboxMaterial);
        FIELD(lightRotation);
        FIELD(lightColor);
        FIELD(intensity);
        FIELD(indirectMultiplier);
        FIELD(shadowType);
        FIELD(strength);
        FIELD(bias);
        FIELD(normalBias);
        FIELD(nearPlane);
        FIELD(resolution);
        FIELD(enableFog);
        FIELD(fogColor);
        FIELD(fogMode);
        FIELD(fogDensity);
        FIELD(linearFogStart);
        FIELD(linearFogEnd);
    }

    // Caches by name, rebuilt whenever their list changes length (a debug edit); not design data.
    std::map<std::string, std::string, std::less<>> skinMatDict;
    std::map<std::string, std::string, std::less<>> skinPrefabDict;
};

// "Settings/EnvironmentSettings".
struct EnvironmentSettings {
    std::vector<EnvironmentDesign> environmentSkins;

    // The named skin; else logs and answers with the first one (a new skin when the list is empty).
    EnvironmentDesign& GetEnvironmentSkin(std::string_view _name);

    template <class V>
    void Visit(V& v) {
        FIELD(environmentSkins);
    }
};
