/*
 * Checks how materials travel from JSON into renderers and back. JSON comes in two ways: as files
 * written to temporary resources and loaded by name or path, or as text passed through Read, which
 * returns the errors to the test. The renderer tests then follow a material further: it stays
 * shared until material() is called, which gives that renderer a renamed copy. BaseName undoes the
 * renaming.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Json.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/CallLog.h"

namespace eq {
namespace {

class MaterialTest : public testing::Test {
protected:
    // Parsing and reading append to one error list, so broken syntax and bad fields come back
    // alike. The value is not read at all when the text does not parse.
    template <class T>
    std::vector<AssetError> Read(std::string_view text, T& value) {
        std::vector<AssetError> errors;
        JsonReader reader(file_, errors);
        if (auto json = ParseJson(text, file_, errors)) ReadValue(*json, value, reader);
        return errors;
    }
    test::TempResources resources;
    std::string file_ = "Test.json";
};

TEST_F(MaterialTest, AssetsAreNamedAfterTheirFileUnlessTheySayOtherwise) {
    resources.Write("Materials/Lava.json", R"({"shader": "Emissive", "color": "#FF8000", "emission": 2})");
    resources.Write("Materials/Glass.json", R"({"name": "Clear Glass", "shader": "Unlit"})");
    const Material lava = Material::Load("Lava");
    EXPECT_EQ(lava.name, "Lava");
    EXPECT_EQ(lava.shader, ShaderKind::Emissive);
    // Hex channels are bytes over 255: the 80 in #FF8000 is 128, so green is about 0.502.
    EXPECT_NEAR(lava.color.g, 128.0f / 255, 1e-6f);
    EXPECT_EQ(lava.emission, 2);
    EXPECT_EQ(Material::Load("Glass").name, "Clear Glass");
}

TEST_F(MaterialTest, AMissingOrBrokenMaterialFallsBackToWhiteAndIsLogged) {
    resources.Write("Materials/Broken.json", R"({"shader": "Shiny"})");
    test::LogCapture log;
    for (const char* name : {"Missing", "Broken"}) {
        const Material fallback = Material::Load(name);
        EXPECT_EQ(fallback.name, name);
        EXPECT_EQ(fallback.color, glm::vec4(1));
        EXPECT_EQ(fallback.shader, ShaderKind::Lit);
    }
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(MaterialTest, RenderersReadMaterialsByPathOrInline) {
    resources.Write("Materials/Wood.json", R"({"color": [0.5, 0.3, 0.1], "tiling": [2, 3]})");
    test::SceneContext context;
    auto* renderer = context.scene.CreateGameObject("Box")->AddComponent<MeshRenderer>();
    const auto errors =
        Read(R"({"primitive": "Cube", "materials": ["Materials/Wood", {"name": "Metal", "shader": "Unlit"}],
                                 "castShadows": false})",
             *renderer);
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    EXPECT_EQ(renderer->primitive, PrimitiveType::Cube);
    EXPECT_FALSE(renderer->castShadows);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0].name, "Wood");
    EXPECT_EQ(renderer->sharedMaterials()[0].tiling, glm::vec2(2, 3));
    EXPECT_EQ(renderer->sharedMaterials()[1].name, "Metal");
    // An index past the end falls back to the last material: 7 with two materials gives Metal.
    EXPECT_EQ(renderer->MaterialFor(7).name, "Metal");
}

TEST_F(MaterialTest, BadReferencesAreReportedWithTheirPlace) {
    Material material;
    struct Case {
        const char* json;
        const char* path;
    };
    // A path points inside the value: a bad field is named after a slash, while a reference that
    // fails as a whole has the empty path.
    for (const Case& c :
         {Case{R"("Materials/Nowhere")", ""}, Case{R"("../Secrets")", ""},
          Case{R"({"shader": "Glossy"})", "/shader"}, Case{R"({"colour": "#fff"})", "/colour"}}) {
        const auto errors = Read(c.json, material);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].path, c.path) << c.json;
    }
}

TEST_F(MaterialTest, WritesInlineAndReadsBackEqual) {
    Material material;
    material.name = "Sky";
    material.shader = ShaderKind::Sky;
    material.texture = "Textures/Clouds";
    material.offset = {0.25f, 0.5f};
    material.topColor = {0.1f, 0.2f, 0.3f, 1};
    Material copy;
    // The copy starts with default values, so a changed field lost in writing or reading leaves it
    // unequal.
    const auto errors = Read(WriteJson(material).dump(), copy);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    EXPECT_EQ(copy, material);
}

TEST_F(MaterialTest, ChangingARenderersMaterialMakesANamedInstance) {
    test::SceneContext context;
    auto* renderer = context.scene.CreateGameObject("Box")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial().name, DefaultMaterial().name);
    Material wood;
    wood.name = "Wood";
    renderer->SetSharedMaterial(wood);
    renderer->material().color = {1, 0, 0, 1};
    // The red set through the first call must survive this second one, and the name must gain just
    // one suffix.
    renderer->material().tiling = {4, 4};
    EXPECT_EQ(renderer->sharedMaterial().name, "Wood (Instance)");
    EXPECT_EQ(renderer->sharedMaterial().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(wood.color, glm::vec4(1));
    // Setting a shared material replaces the earlier instance, so the next material() call starts
    // again from wood.
    renderer->SetSharedMaterial(wood);
    EXPECT_EQ(renderer->material().name, "Wood (Instance)");
}

TEST(MaterialBaseNameTest, StripsTheInstanceSuffix) {
    struct Case {
        const char* name;
        const char* base;
    };
    // Repeated suffixes all go, as does the white space before them, the tab included; a name made
    // of nothing but a suffix becomes empty.
    for (const Case& c :
         {Case{"Wood", "Wood"}, Case{"Wood (Instance)", "Wood"}, Case{"Wood (Instance) (Instance)", "Wood"},
          Case{"Dark Wood\t(1)", "Dark Wood"}, Case{"(Instance)", ""}})
        EXPECT_EQ(Material::BaseName(c.name), c.base) << c.name;
}

}  // namespace
}  // namespace eq
