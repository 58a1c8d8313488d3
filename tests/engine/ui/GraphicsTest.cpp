/*
 * Builds UI meshes from images and texts and checks the numbers in them without drawing a pixel.
 * Each test sets up components in a UiContext, calls BuildMesh on its UI system, and reads back
 * quads, four vertices apiece, or the pixel size a text was rasterised at. On the default screen
 * one canvas unit is one pixel, so widths and heights compare directly with the box sizes; the
 * text test halves the screen to bring the scale factor in.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"

namespace eq::test {
namespace {

using ui::Shade;

// The shade travels as a float in shape.w; adding 0.5 before the truncating cast rounds it, so a
// stored 2.9999 still reads as 3.
Shade ShadeOf(const ui::UiVertex& vertex) {
    return static_cast<Shade>(static_cast<int>(vertex.shape.w + 0.5f));
}
// Vertices 0 and 1 of a quad are the ends of one horizontal edge, so quad 1 is measured from
// vertices 5 and 4.
float Width(const ui::UiMesh& mesh, int quad) {
    return mesh.vertices()[static_cast<std::size_t>(quad) * 4 + 1].position.x -
           mesh.vertices()[static_cast<std::size_t>(quad) * 4].position.x;
}

TEST(Images, SpritesKeepTheirAspectAndAMissingOneFallsBackToTheShape) {
    TempResources resources;
    // Four by two pixels of four bytes each, all 255: an opaque white image twice as wide as it is
    // high.
    eq::Image pixels{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
    std::filesystem::create_directories(resources.resources() / "Sprites");
    ASSERT_TRUE(WritePng(resources.resources() / "Sprites/Wide.png", pixels));
    UiContext ui;
    ui::Image* wide = ui.Box("Wide", {0, 0}, {100, 100});
    wide->sprite = "Sprites/Wide";
    wide->preserveAspect = true;
    ui::Image* missing = ui.Box("Missing", {0, 200}, {100, 100});
    missing->sprite = "Sprites/Nowhere";
    missing->shape = ui::ImageShape::Circle;

    // The capture has to start before the first build, since that is when the missing sprite is
    // looked for. The second build gives a repeated report the chance to show up.
    LogCapture log;
    const ui::UiMesh& mesh = ui.ui.BuildMesh();
    ui.ui.BuildMesh();
    ASSERT_EQ(mesh.quadCount(), 2);
    EXPECT_EQ(ShadeOf(mesh.vertices()[0]), Shade::Texture);
    EXPECT_FLOAT_EQ(Width(mesh, 0), 100);
    // Vertex 3 lies above vertex 0, so this is the height: 100 wide at 2:1 leaves 50 of the box's
    // 100.
    EXPECT_FLOAT_EQ(mesh.vertices()[3].position.y - mesh.vertices()[0].position.y, 50)
        << "2:1, fitted in the box";
    // Vertex 4 opens the second quad. The circle is drawn with the rounded rectangle's shade.
    EXPECT_EQ(ShadeOf(mesh.vertices()[4]), Shade::RoundedRect);
    EXPECT_EQ(log.errors.size(), 1u) << "reported once, not every frame";
    EXPECT_EQ(mesh.batches().size(), 1u) << "the shape joins the sprite's batch";
}

TEST(Images, FillsGrowBarsAndCutDials) {
    UiContext ui;
    ui::Image* bar = ui.Box("Bar", {0, 0}, {200, 20});
    bar->shape = ui::ImageShape::RoundedRect;
    bar->imageType = ui::ImageType::Filled;
    // A quarter of the 200 unit width gives the 50 expected below.
    bar->fillAmount = 0.25f;
    ui::Image* dial = ui.Box("Dial", {0, 100}, {80, 80});
    dial->shape = ui::ImageShape::Circle;
    dial->imageType = ui::ImageType::Filled;
    dial->fillMethod = ui::FillMethod::Radial360;
    dial->fillAmount = 0.7f;
    ui::Image* empty = ui.Box("Empty", {0, 200}, {80, 80});
    empty->imageType = ui::ImageType::Filled;
    empty->fillAmount = 0;

    const ui::UiMesh& mesh = ui.ui.BuildMesh();
    ASSERT_EQ(mesh.quadCount(), 2) << "an empty fill draws nothing";
    EXPECT_FLOAT_EQ(Width(mesh, 0), 50) << "a bar grows from its left end, its round end intact";
    EXPECT_EQ(mesh.vertices()[0].fill.x, 0);
    // The radial method is stored plus one, which keeps 0 free for a quad without a radial cut, as
    // the bar's fill.x shows: its fill is in its geometry instead.
    EXPECT_EQ(mesh.vertices()[4].fill, glm::vec2(static_cast<float>(ui::FillMethod::Radial360) + 1, 0.7f));
}

TEST(Images, ClearOnesAddNothingToDraw) {
    UiContext ui;
    for (float alpha : {0.0f, 0.5f, 0.0f}) ui.Box("Box", {0, 0}, {100, 100})->color = {1, 1, 1, alpha};
    ui::Image* tinted = ui.Box("Tinted away", {0, 100}, {100, 100});
    // Full red with zero alpha: the alpha alone decides that the image is skipped.
    tinted->color = {1, 0, 0, 0};
    const ui::UiMesh& mesh = ui.ui.BuildMesh();
    ASSERT_EQ(mesh.quadCount(), 1) << "only the half-clear box";
    // Alpha sits in the top byte of the packed colour, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(mesh.vertices()[0].color >> 24, 128u);
}

TEST(Texts, RasteriseAtTheirSizeOnScreenAndShrinkToFit) {
    UiContext ui({375, 667});  // half the reference size
    ui::Text* label =
        ui.Add("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100})->AddComponent<ui::Text>();
    label->text = "Score";
    label->fontSize = 60;
    ui.ui.BuildMesh();
    // The size is in screen pixels and is read after a build: 60 units at scale 0.5 make 30.
    EXPECT_EQ(label->renderedPixelSize(), 30);

    label->text = "A much longer line that cannot fit in one hundred units";
    label->bestFit = true;
    ui.ui.BuildMesh();
    EXPECT_LT(label->renderedPixelSize(), 30);
    EXPECT_GE(label->renderedPixelSize(), 5) << "minFontSize 10 at half scale";
}

}  // namespace
}  // namespace eq::test
