/*
 * Builds drawing components from a JSON template and checks that the values written there reach
 * the live components, both in an object made from the template and in a copy of such an object. A
 * second test changes one channel of a material's colour through the animation system's property
 * lookup. Both register the render components before anything is looked up by name. The active
 * render settings are shared beyond a single object, so the first test sets them back at its end.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "support/CallLog.h"

namespace eq {
namespace {

TEST(RenderComponentsTest, TemplatesBuildAndCloneTheDrawingComponents) {
    RegisterRenderComponents();
    // Registering twice has to be harmless: the template must still build after it.
    RegisterRenderComponents();
    test::TempResources resources;
    resources.Write("Materials/Lava.json", R"({"shader": "Emissive", "color": "#FF5000"})");
    resources.Write("Props/Stage.json", R"({"name": "Stage", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 70, "clearFlags": "SolidColor"},
        {"type": "Light", "shadows": "Hard", "shadowResolution": "High", "intensity": 1.5},
        {"type": "MeshRenderer", "primitive": "Capsule", "materials": ["Materials/Lava"]},
        {"type": "ParticleSystem", "looping": false, "bursts": [{"time": 0, "count": 3}],
         "colorOverLifetime": {"keys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}},
        {"type": "CameraShake"}, {"type": "Blur", "strength": 2},
        {"type": "SceneRenderSettings", "fog": true, "fogMode": "Linear", "fogEndDistance": 80,
         "skybox": {"shader": "Sky", "topColor": "#102040"}}]})");
    test::SceneContext context;
    const Template* stage = Resources::Load<Template>("Props/Stage");
    ASSERT_NE(stage, nullptr);
    // The whole list is built before the first pass, so three stages exist by then: the first
    // object, the one that is copied, and its copy.
    for (GameObject* object : {Instantiate(*stage), Instantiate(*Instantiate(*stage))}) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<Camera>()->fieldOfView, 70);
        // More than one camera carries the MainCamera tag here, so this checks the name and not
        // which of the objects is returned.
        EXPECT_EQ(Camera::main()->gameObject()->name(), "Stage");
        EXPECT_EQ(object->GetComponent<Light>()->shadowMapSize(), 2048);
        auto* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer->mesh(), nullptr);
        EXPECT_EQ(renderer->mesh()->name, "Capsule");
        EXPECT_EQ(renderer->sharedMaterial().name, "Lava");
        auto* particles = object->GetComponent<ParticleSystem>();
        // The template does not mention playOnAwake, so this rests on its default.
        EXPECT_TRUE(particles->isPlaying());
        // The last two digits of #FFFFFF00 are the alpha, here 0 at the end of life.
        EXPECT_EQ(particles->colorOverLifetime.Evaluate(1).a, 0);
        const RenderSettings& settings = RenderSettings::Active();
        EXPECT_TRUE(settings.fog);
        EXPECT_EQ(settings.fogMode, FogMode::Linear);
        EXPECT_EQ(settings.fogEndDistance, 80);
        // The blue of #102040 is hex 40, which is 64 of 255.
        EXPECT_NEAR(settings.skybox.topColor.b, 64.0f / 255, 1e-6f);
    }
    // Without this the template's fog and skybox would stay in the active settings.
    RenderSettings::Active() = RenderSettings{};
}

TEST(RenderComponentsTest, AnimatingMaterialColourTintsTheRenderersOwnCopy) {
    RegisterRenderComponents();
    test::SceneContext context;
    GameObject* object = context.scene.CreateGameObject("Coin");
    auto* renderer = object->AddComponent<MeshRenderer>();
    Material gold;
    gold.name = "Gold";
    renderer->SetSharedMaterial(gold);
    // The part after the dot picks the channel: g is index 1 of the colour.
    const auto channel = AnimatedProperties::Parse("materialColor.g");
    ASSERT_TRUE(channel);
    glm::vec4 value;
    // Reads the whole colour, changes one channel and writes all four back, so the others keep
    // their values.
    ASSERT_TRUE(channel->property->get(*object, value));
    value[channel->index] = 0.25f;
    channel->property->set(*object, value);
    EXPECT_EQ(renderer->sharedMaterial().color, glm::vec4(1, 0.25f, 1, 1));
    // The changed name shows that the tint went to a copy belonging to this renderer.
    EXPECT_EQ(renderer->sharedMaterial().name, "Gold (Instance)");
    // An object without a renderer has no such colour, and get reports that by returning false.
    EXPECT_FALSE(channel->property->get(*context.scene.CreateGameObject("Bare"), value));
}

}  // namespace
}  // namespace eq
