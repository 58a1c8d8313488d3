#include <GLES3/gl3.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

namespace eq::ui {
namespace {

UiQuad Square(glm::vec2 centre, float half, Shade shade, glm::vec4 color = glm::vec4(1)) {
    UiQuad quad;
    quad.corners = {centre + glm::vec2(-half, -half), centre + glm::vec2(half, -half),
                    centre + glm::vec2(half, half), centre + glm::vec2(-half, half)};
    quad.halfSize = glm::vec2(half);
    quad.radius = shade == Shade::Coin ? half : 0.0f;
    quad.shade = shade;
    quad.color = color;
    return quad;
}

// Coins are drawn by a program of their own, so a coin never shares a batch with anything else. A coin
// waits to be drawn until something covers its rectangle, so that the coins of a frame gather in one
// batch at the end; what covers none of them is drawn before them, whatever its texture.
TEST(UiBatches, CoinsAreBatchedApartAndDrawnLaterUnlessSomethingCoversThem) {
    int atlas = 0, sprite = 0;  // stand-ins for two texture keys
    struct Step {
        Shade shade;
        TextureKey texture;
        float x;  // the 20-pixel squares overlap where their x are the same
    };
    constexpr Shade kCoin = Shade::Coin, kRect = Shade::RoundedRect, kGlyph = Shade::Coverage,
                    kTexture = Shade::Texture;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string batches;  // a batch: c coins, p the rest, then its quad count
        std::string order;    // the steps in the order they are drawn
    };
    const Case cases[] = {
        {"coins alone", {{kCoin, nullptr, 0}, {kCoin, nullptr, 100}}, "c2", "01"},
        {"a coin under a shape",
         {{kRect, nullptr, 0}, {kCoin, nullptr, 0}, {kRect, nullptr, 0}},
         "p1c1p1",
         "012"},
        {"a coin under glyphs",
         {{kGlyph, &atlas, 0}, {kCoin, nullptr, 0}, {kGlyph, &atlas, 0}},
         "p1c1p1",
         "012"},
        {"a coin beside its amount",
         {{kRect, nullptr, 0}, {kCoin, nullptr, 0}, {kGlyph, &atlas, 100}, {kGlyph, &atlas, 200}},
         "p3c1",
         "0231"},
        {"coins wait past a sprite, then something covers the first",
         {{kRect, nullptr, 0},
          {kCoin, nullptr, 100},
          {kCoin, nullptr, 200},
          {kGlyph, &atlas, 300},
          {kTexture, &sprite, 300},
          {kRect, nullptr, 100},
          {kCoin, nullptr, 300}},
         "p2p1c2p1c1",
         "0341256"},
        {"textures still split", {{kTexture, &sprite, 0}, {kGlyph, &atlas, 100}}, "p1p1", "01"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        UiMesh mesh;
        for (std::size_t step = 0; step < test.steps.size(); ++step) {
            UiQuad quad = Square({test.steps[step].x, 50}, 10, test.steps[step].shade);
            quad.texture = test.steps[step].texture;
            quad.uvMin = glm::vec2(static_cast<float>(step));  // tells the steps apart once drawn
            mesh.Add(quad);
        }
        std::string batches;
        int next = 0;
        for (const UiMesh::Batch& batch : mesh.batches()) {
            EXPECT_EQ(batch.firstQuad, next);
            next += batch.quadCount;
            batches += (batch.coin ? "c" : "p") + std::to_string(batch.quadCount);
            for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
                const UiVertex& corner = mesh.vertices()[static_cast<std::size_t>(quad) * 4];
                EXPECT_EQ(static_cast<int>(corner.shape.w + 0.5f) == static_cast<int>(Shade::Coin),
                          batch.coin)
                    << "quad " << quad;
            }
        }
        std::string order;
        for (int quad = 0; quad < mesh.quadCount(); ++quad)
            order += std::to_string(
                static_cast<int>(mesh.vertices()[static_cast<std::size_t>(quad) * 4 + 3].uv.x));
        EXPECT_EQ(batches, test.batches);
        EXPECT_EQ(order, test.order);
        EXPECT_EQ(next, mesh.quadCount());
        EXPECT_EQ(mesh.vertices().size(), test.steps.size() * 4);
    }
}

// A white square, a gold coin over it, a red square over part of the coin, a small coin at the side and
// a blue square beside it, drawn offscreen: the first coin keeps its place under the red square, the
// second is drawn last, and both are shaded with their darker rim and left clear outside their circle.
TEST(CoinRender, CoinsKeepTheirShadingAndTheirPlaceInTheDrawingOrder) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GraphicsOptions options;
    options.width = 200;
    options.height = 200;
    options.offscreen = true;
    std::unique_ptr<GraphicsContext> graphics = GraphicsContext::Create(options);
    ASSERT_NE(graphics, nullptr) << "no offscreen GLES context";
    UiRenderer renderer;
    const glm::vec4 gold(1.0f, 0.8f, 0.2f, 1.0f);
    UiMesh mesh;
    mesh.Add(Square({100, 100}, 90, Shade::RoundedRect));
    mesh.Add(Square({100, 100}, 60, Shade::Coin, gold));
    mesh.Add(Square({100, 40}, 15, Shade::RoundedRect, {1, 0, 0, 1}));
    mesh.Add(Square({15, 185}, 10, Shade::Coin, gold));
    mesh.Add(Square({40, 185}, 10, Shade::RoundedRect, {0, 0, 1, 1}));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(renderer.Draw(mesh, {200, 200}), 4);
    const eq::Image image = graphics->ReadPixels();
    // Screen points count from the bottom, image rows from the top.
    auto at = [&](int x, int y) { return image.At(x, image.height - 1 - y); };

    struct Probe {
        const char* what;
        glm::ivec2 point;
        glm::vec3 expected;
    };
    const Probe probes[] = {
        {"the coin's face", {100, 100}, glm::vec3(gold)},
        {"its rim", {154, 100}, glm::vec3(gold) * 0.78f},
        {"the square outside its circle", {48, 152}, glm::vec3(1)},
        {"the red square drawn after it", {100, 40}, {1, 0, 0}},
        {"the black around everything", {5, 5}, glm::vec3(0)},
        {"the small coin's face", {15, 185}, glm::vec3(gold)},
        {"its rim", {23, 185}, glm::vec3(gold) * 0.78f},
        {"the black outside its circle", {7, 193}, glm::vec3(0)},
        {"the blue square beside it", {40, 185}, {0, 0, 1}},
    };
    for (const Probe& probe : probes) {
        const glm::vec4 pixel = at(probe.point.x, probe.point.y);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], probe.expected[channel], 2.0f / 255)
                << probe.what << ", channel " << channel;
    }
}

}  // namespace
}  // namespace eq::ui
