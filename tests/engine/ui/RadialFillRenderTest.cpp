#include <GLES3/gl3.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

namespace eq::ui {
namespace {

// A white square filled clockwise from the top, drawn offscreen over black: a pixel shows when its turn
// from the top, seen from the centre, is within the fill amount. Points a few degrees either side of
// the fill's end and of the top are read, at every eighth of a turn and beside it.
TEST(RadialFillRender, ShowsClockwiseFromTheTopUpToTheAmount) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GraphicsOptions options;
    options.width = 200;
    options.height = 200;
    options.offscreen = true;
    std::unique_ptr<GraphicsContext> graphics = GraphicsContext::Create(options);
    ASSERT_NE(graphics, nullptr) << "no offscreen GLES context";
    UiRenderer renderer;
    const glm::vec2 centre(100, 100);
    constexpr float kHalf = 90, kReach = 60;

    for (float amount : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) {
        SCOPED_TRACE(amount);
        UiMesh mesh;
        UiQuad quad;
        quad.corners = {centre + glm::vec2(-kHalf, -kHalf), centre + glm::vec2(kHalf, -kHalf),
                        centre + glm::vec2(kHalf, kHalf), centre + glm::vec2(-kHalf, kHalf)};
        quad.halfSize = glm::vec2(kHalf);
        quad.filled = true;
        quad.fillMethod = FillMethod::Radial360;
        quad.fillAmount = amount;
        mesh.Add(quad);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_EQ(renderer.Draw(mesh, {200, 200}), 1);
        const eq::Image image = graphics->ReadPixels();

        for (int step = 0; step < 48; ++step) {
            const float turn = static_cast<float>(step) / 48 + 0.005f;
            if (std::abs(turn - amount) < 0.01f) continue;
            const float angle = turn * glm::two_pi<float>();
            // Screen points count from the bottom, image rows from the top.
            const glm::vec2 at = centre + kReach * glm::vec2(std::sin(angle), std::cos(angle));
            const glm::vec4 pixel =
                image.At(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
            EXPECT_EQ(pixel.r > 0.5f, turn < amount) << "at " << turn << " of a turn";
        }
    }
}

}  // namespace
}  // namespace eq::ui
