#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"
#include "render/ScreenshotRun.h"

namespace {

// The executable's screenshot in the middle of level 1: the character crouched on the rails of
// the first gap with the finger held, the pole bent down under it.
class PlayRender : public testing::Test, protected ScreenshotRun {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Shoot(
            {.name = "bend", .frame = 321, .touches = "10 down 270 700\n11 up 270 700\n300 down 270 700\n"}));
    }
    void TearDown() override { Close(); }

    // Where a world point lands in the screenshot, in pixels from the top left.
    glm::vec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 screen = eq::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(shot.height) - screen.y};
    }
    glm::vec3 Pixel(glm::vec2 at) const {
        return glm::vec3(shot.At(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
};

TEST_F(PlayRender, TheCrouchedCharacterBendsThePoleDownBetweenTheRails) {
    const auto* runner = dynamic_cast<const Character*>(PlayerController::Instance()->character.get());
    ASSERT_NE(runner, nullptr);
    const PoleVisualBase* pole = runner->poleVisual.get();
    ASSERT_NE(pole, nullptr);
    ASSERT_TRUE(pole->leftTip && pole->rightTip);

    // The tips rest on the rails; the middle, held by the crouching character, sits lower on screen.
    const eq::Transform* node = pole->transform();
    const int middle = pole->PointCount() / 2;
    const glm::vec3 centre = node->TransformPoint(
        (pole->pointSettings[middle - 1].Position + pole->pointSettings[middle].Position) * 0.5f);
    const glm::vec2 left = OnScreen(pole->leftTip->position()), right = OnScreen(pole->rightTip->position());
    const glm::vec2 dip = OnScreen(centre);
    EXPECT_GT(dip.y, (left.y + right.y) / 2 + 8) << "a visible bend, in pixels " << file;

    // The tips are drawn in their yellow, away from the sky and the track.
    const glm::vec3 tip = Pixel(left);
    EXPECT_GT(tip.r, 0.6f) << file;
    EXPECT_GT(tip.g, 0.45f) << file;
    EXPECT_LT(tip.b, 0.35f) << file;

    // Halfway between a tip and the middle the dark tube stands out from the water and the sky.
    const glm::vec3 tube = Pixel((left + dip) * 0.5f);
    EXPECT_LT(tube.r + tube.g + tube.b, 1.0f) << file;
}

}  // namespace
