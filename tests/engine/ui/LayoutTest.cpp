#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"

namespace eq::test {
namespace {

using ui::Canvas;
using ui::RectTransform;

TEST(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{750, 1334}, 0.5f, 1.0f},                                   // the reference itself
        {{375, 667}, 0.0f, 0.5f},                                    // half size, either way
        {{375, 667}, 1.0f, 0.5f},       {{1500, 1334}, 0.0f, 2.0f},  // wider: width match doubles
        {{1500, 1334}, 1.0f, 1.0f},                                  // height match keeps
        {{1500, 1334}, 0.5f, 1.41421f},                              // halfway in log space
        {{540, 960}, 0.0f, 0.72f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {750, 1334}, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// A bar stretched along the top with margins, a centred box, and a box nested in the bar's right end,
// laid out at two window sizes: positions follow the anchors, sizes the scale factor.
TEST(Layout, AnchorsPlaceRectanglesAtTwoWindowSizes) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    for (const Case c : {Case{{750, 1334}, 1.0f}, Case{{375, 667}, 0.5f}}) {
        UiContext ui(c.screen);
        GameObject* bar = ui.Add("Bar", {0, 1}, {1, 1}, {0, -50}, {-40, 100});
        bar->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        GameObject* box = ui.Add("Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 80});
        GameObject* badge = ui.Add("Badge", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {40, 40}, bar);
        ui.ui.Refresh();

        const float s = c.scale;
        const auto barCorners = bar->GetComponent<RectTransform>()->GetScreenCorners();
        EXPECT_NEAR(barCorners[0].x, 20 * s, 1e-3f);  // bottom left
        EXPECT_NEAR(barCorners[0].y, (1334 - 100) * s, 1e-3f);
        EXPECT_NEAR(barCorners[2].x, (750 - 20) * s, 1e-3f);  // top right
        EXPECT_NEAR(barCorners[2].y, 1334 * s, 1e-3f);
        EXPECT_EQ(bar->GetComponent<RectTransform>()->size(), glm::vec2(710, 100));

        const auto boxCorners = box->GetComponent<RectTransform>()->GetScreenCorners();
        EXPECT_NEAR(boxCorners[0].x, (375 + 100 - 100) * s, 1e-3f);
        EXPECT_NEAR(boxCorners[0].y, (667 - 200 - 40) * s, 1e-3f);
        EXPECT_NEAR(boxCorners[2].x, (375 + 100 + 100) * s, 1e-3f);

        // Nested: centred 30 units in from the bar's right edge.
        const auto badgeCorners = badge->GetComponent<RectTransform>()->GetScreenCorners();
        EXPECT_NEAR((badgeCorners[0].x + badgeCorners[2].x) * 0.5f, (730 - 30) * s, 1e-3f);
        EXPECT_NEAR((badgeCorners[0].y + badgeCorners[2].y) * 0.5f, (1334 - 50) * s, 1e-3f);
        EXPECT_NEAR(badgeCorners[2].x - badgeCorners[0].x, 40 * s, 1e-3f);
        EXPECT_NEAR(ui.canvas->scaleFactor(), s, 1e-5f);
    }
}

TEST(Layout, PivotAndScaleWorkAboutThePivot) {
    UiContext ui;
    GameObject* box = ui.Add("Box", {0, 0}, {0, 0}, {100, 100}, {200, 100});
    auto* rect = box->GetComponent<RectTransform>();
    rect->SetPivot({0, 0});
    box->transform()->SetLocalScale({2, 2, 1});
    ui.ui.Refresh();
    const auto corners = rect->GetScreenCorners();
    EXPECT_EQ(corners[0], glm::vec2(100, 100));  // the pivot stays put
    EXPECT_EQ(corners[2], glm::vec2(500, 300));
}

TEST(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    UiContext ui;
    GameObject* box = ui.Add("Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* rect = box->GetComponent<RectTransform>();
    ui.ui.Refresh();
    // Code places the object in screen pixels, as when something flies to a counter.
    box->transform()->SetPosition({475, 767, 0});
    ui.ui.Refresh();
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(100, 100));
    EXPECT_EQ(box->transform()->position(), glm::vec3(475, 767, 0));
    // And a later change of the anchored position wins over the old Transform value.
    rect->SetAnchoredPosition({-50, 0});
    ui.ui.Refresh();
    EXPECT_EQ(box->transform()->position(), glm::vec3(325, 667, 0));
}

}  // namespace
}  // namespace eq::test
