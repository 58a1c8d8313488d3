/*
 * Plays one animation clip halfway and checks that its curves reach components on the animated
 * object and on its children. The Animation on the popup resolves each curve's path and property
 * name and writes the value, and a layout refresh then carries the anchored position into the
 * Transform.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace eq::test {
namespace {

// A score pop-up: it rises by its anchored position and fades its text; a world text fades alike.
TEST(UiAnimation, ClipsDriveAnchoredPositionFillAndColourOfUiAndWorldTexts) {
    RegisterAnimComponents();
    ui::RegisterUiComponents();
    UiContext ui;
    GameObject* popup = ui.Add("Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
    auto* text = popup->AddComponent<ui::Text>();
    GameObject* bar = ui.Add("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 20}, popup);
    auto* fill = bar->AddComponent<ui::Image>();
    auto* world = ui.scene.CreateGameObject("Floating", popup->transform())->AddComponent<TextMesh>();

    AnimationClip clip;
    clip.name = "Rise";
    // An empty path means the object holding the Animation; the others name its children, so the
    // bar and the world text must be parented to the popup.
    clip.curves = {{"", "anchoredPosition.y", AnimationCurve::Linear(0, 0, 1, 100)},
                   {"", "alpha", AnimationCurve::Linear(0, 1, 1, 0)},
                   {"Bar", "fillAmount", AnimationCurve::Linear(0, 0, 1, 1)},
                   {"Bar", "color.g", AnimationCurve::Linear(0, 1, 1, 0.5f)},
                   {"Floating", "alpha", AnimationCurve::Linear(0, 1, 1, 0.2f)}};
    auto* animation = popup->AddComponent<Animation>();
    // With automatic play off, the explicit Play below is what starts the clip.
    animation->playAutomatically = false;
    animation->clips = {clip};
    ASSERT_TRUE(animation->Play("Rise"));
    // Five steps of 0.1 s reach the middle of the one-second curves: 0 to 100 gives 50, 1 to 0.5
    // gives 0.75, and 1 to 0.2 gives 0.6.
    ui.Frames(5, 0.1f);
    ui.ui.Refresh();

    EXPECT_NEAR(popup->GetComponent<ui::RectTransform>()->anchoredPosition().y, 50, 1e-3f);
    // 667 is the screen's middle, half of 1334, where the popup's anchors sit.
    EXPECT_NEAR(popup->transform()->position().y, 667 + 50, 1e-3f) << "the layout follows the animated value";
    EXPECT_NEAR(text->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(text->color.r, 1) << "alpha leaves the other channels";
    EXPECT_NEAR(fill->fillAmount, 0.5f, 1e-3f);
    EXPECT_NEAR(fill->color.g, 0.75f, 1e-3f);
    EXPECT_NEAR(world->color.a, 0.6f, 1e-3f);
}

}  // namespace
}  // namespace eq::test
