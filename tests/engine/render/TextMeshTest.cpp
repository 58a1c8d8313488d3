/*
 * Draws a short text over a solid background and judges it by the pixels read back. White letters,
 * a black shadow and a blue clear colour are far enough apart that each can be found by colour
 * alone. DrawWithText makes the picture, Find reduces it to a count and a centre for one colour,
 * and the tests compare those numbers.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace eq::test {
namespace {

// Where the pixels of one colour are: their count and centre, in image coordinates (y down).
struct Ink {
    int count = 0;
    glm::vec2 centre{0};
};
Ink Find(const Image& image, const glm::vec4& color) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Near(image.At(x, y), color, 0.1f)) {
                ++ink.count;
                ink.centre += glm::vec2(x, y);
            }
    // With no match the centre stays at (0, 0) instead of dividing by zero, so check the count
    // before trusting the centre.
    if (ink.count) ink.centre /= static_cast<float>(ink.count);
    return ink;
}

class TextMeshRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = context.scene.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
        text = context.scene.CreateGameObject("Score")->AddComponent<TextMesh>();
        text->transform()->SetPosition({0, 0, 5});
        text->color = {1, 1, 1, 1};
        text->shadowColor = {0, 0, 0, 1};
        // Positive x and negative y put the shadow to the right and below in the world; in the
        // image, where y grows downwards, below means a larger y.
        text->shadowOffset = {0.2f, -0.2f, 0.05f};
    }
    Image DrawWithText() {
        context.Frames(1);
        renderer->Render();
        // The text comes after Render so that it lands on the picture the camera has already
        // drawn.
        textRenderer.Draw(context.scene, *camera);
        return SharedGraphics()->ReadPixels();
    }

    Camera* camera = nullptr;
    TextMesh* text = nullptr;
    TextMeshRenderer textRenderer;
};

TEST_F(TextMeshRender, ReadsFromTheFrontWithItsShadowBehindAndBelow) {
    text->text = "L";
    const Image shot = DrawWithText();
    const Ink letter = Find(shot, glm::vec4(1));
    const Ink shadow = Find(shot, glm::vec4(0, 0, 0, 1));
    // Asserted first, because the centre of a few stray pixels would say nothing about position.
    ASSERT_GT(letter.count, 50);
    ASSERT_GT(shadow.count, 20);
    EXPECT_NEAR(letter.centre.x, shot.width / 2.0f, shot.width * 0.12f) << "centred on its origin";
    // An L has most of its ink to the left and at the bottom of its box; mirrored it would not.
    int left = 0, right = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Near(shot.At(x, y), glm::vec4(1), 0.1f)) (x < letter.centre.x ? left : right)++;
    EXPECT_GT(left, right);
    EXPECT_GT(shadow.centre.x, letter.centre.x) << "offset to the right";
    EXPECT_GT(shadow.centre.y, letter.centre.y) << "and down";
}

TEST_F(TextMeshRender, NoShadowAndNoTextDrawNothingExtra) {
    text->text = "88";
    text->shadow = false;
    EXPECT_EQ(Find(DrawWithText(), glm::vec4(0, 0, 0, 1)).count, 0);
    text->text.clear();
    // The component is still in the scene and active, so only its empty string accounts for the
    // zero.
    EXPECT_EQ(textRenderer.Draw(context.scene, *camera), 0);
}

}  // namespace
}  // namespace eq::test
