#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace eq::test {
namespace {

using ui::CanvasLayout;
using ui::PlacedGraphic;
using ui::RectTransform;

glm::vec2 Screen() {
    return glm::vec2(Screen::width(), Screen::height());
}

// A canvas with a header bar holding a title and a badge, a panel with two rows, and a second canvas
// on top with a single image.
struct Tree {
    explicit Tree(UiContext& ui) : ui(ui) {
        header = ui.Box("Header", {0, 600}, {700, 100});
        title = ui.Box("Title", {-100, 0}, {300, 60}, header->gameObject());
        badge = ui.Box("Badge", {300, 0}, {40, 40}, header->gameObject());
        panel = ui.Box("Panel", {0, 0}, {600, 400});
        rowA = ui.Box("RowA", {0, 100}, {500, 80}, panel->gameObject());
        rowB = ui.Box("RowB", {0, -100}, {500, 80}, panel->gameObject());
        overlay = ui.scene.CreateGameObject("Overlay")->AddComponent<ui::Canvas>();
        overlay->sortingOrder = 1;
        GameObject* toast = ui.scene.CreateGameObject("Toast", overlay->transform());
        toast->AddComponent<RectTransform>();
        toastImage = toast->AddComponent<ui::Image>();
    }
    GameObject* Object(ui::Image* image) const { return image->gameObject(); }
    RectTransform* Rect(ui::Image* image) const { return image->GetComponent<RectTransform>(); }

    UiContext& ui;
    ui::Image *header, *title, *badge, *panel, *rowA, *rowB, *toastImage;
    ui::Canvas* overlay;
};

// What a layout that keeps nothing from before places: the reference for the kept one.
std::vector<PlacedGraphic> Fresh(const Scene& scene) {
    CanvasLayout fresh;
    std::vector<PlacedGraphic> placed;
    fresh.Update(scene, Screen(), placed);
    return placed;
}

void ExpectSame(const std::vector<PlacedGraphic>& kept, const std::vector<PlacedGraphic>& fresh,
                const std::string& what) {
    ASSERT_EQ(kept.size(), fresh.size()) << what;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].graphic.get(), fresh[i].graphic.get()) << what << " #" << i;
        EXPECT_EQ(kept[i].rect.min, fresh[i].rect.min) << what << " #" << i;
        EXPECT_EQ(kept[i].rect.size, fresh[i].rect.size) << what << " #" << i;
        EXPECT_EQ(kept[i].toScreen(glm::vec2(0)), fresh[i].toScreen(glm::vec2(0))) << what << " #" << i;
        EXPECT_EQ(kept[i].toScreen(glm::vec2(1)), fresh[i].toScreen(glm::vec2(1))) << what << " #" << i;
    }
}

// Screen corners of what was placed, in order: a change that shows must change this.
std::vector<glm::vec2> Corners(const std::vector<PlacedGraphic>& placed) {
    std::vector<glm::vec2> corners;
    for (const PlacedGraphic& p : placed) {
        corners.push_back(p.toScreen(p.rect.min));
        corners.push_back(p.toScreen(p.rect.max()));
    }
    return corners;
}

TEST(CanvasLayout, AFrameInWhichNothingChangedLaysNothingOut) {
    UiContext ui;
    Tree tree(ui);
    CanvasLayout layout;
    std::vector<PlacedGraphic> placed;
    layout.Update(ui.scene, Screen(), placed);
    EXPECT_EQ(layout.canvasesLaidOut(), 2);
    EXPECT_EQ(placed.size(), 7u);
    const std::vector<glm::vec2> before = Corners(placed);
    for (int frame = 0; frame < 3; ++frame) {
        layout.Update(ui.scene, Screen(), placed);
        EXPECT_EQ(layout.canvasesLaidOut(), 0) << "frame " << frame;
        EXPECT_EQ(layout.objectsLaidOut(), 0) << "frame " << frame;
    }
    EXPECT_EQ(Corners(placed), before);
    // Texts and colours are drawn from the graphics themselves, so changing them lays nothing out.
    tree.title->color = glm::vec4(1, 0, 0, 1);
    tree.title->SetTint(glm::vec4(0.5f));
    layout.Update(ui.scene, Screen(), placed);
    EXPECT_EQ(layout.canvasesLaidOut(), 0);
}

// Each change that moves, sizes, shows, hides, adds or removes something under a canvas is picked up:
// the kept layout places exactly what a fresh one does, and the change shows in what is placed.
TEST(CanvasLayout, EveryChangeUnderACanvasIsLaidOutAsAFreshLayoutWould) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        int canvasesLaidOut;  // a change on one canvas leaves the other as it was
    };
    const Case cases[] = {
        {"anchored position",
         [](Tree& t) {
             t.Rect(t.badge)->SetAnchoredPosition({250, 10});
         },
         1},
        {"size",
         [](Tree& t) {
             t.Rect(t.panel)->SetSizeDelta({620, 300});
         },
         1},
        {"pivot",
         [](Tree& t) {
             t.Rect(t.rowA)->SetPivot({0, 1});
         },
         1},
        {"anchors",
         [](Tree& t) {
             ui::SetAnchors(*t.Rect(t.rowB), {0.25f, 0.75f});
         },
         1},
        {"moved transform",
         [](Tree& t) {
             t.Object(t.title)->transform()->SetLocalPosition({5, 6, 0});
         },
         1},
        {"scaled parent",
         [](Tree& t) {
             t.Object(t.panel)->transform()->SetLocalScale({2, 2, 1});
         },
         1},
        {"turned parent",
         [](Tree& t) {
             t.Object(t.header)->transform()->SetLocalEulerAngles({0, 0, 30});
         },
         1},
        {"object switched off", [](Tree& t) { t.Object(t.rowA)->SetActive(false); }, 1},
        {"graphic switched off", [](Tree& t) { t.badge->SetEnabled(false); }, 1},
        {"graphic added", [](Tree& t) { t.Object(t.rowB)->AddComponent<ui::Text>()->text = "more"; }, 1},
        {"object added",
         [](Tree& t) {
             t.ui.Box("RowC", {0, -180}, {500, 60}, t.Object(t.panel));
         },
         1},
        {"object destroyed", [](Tree& t) { t.ui.scene.Destroy(t.Object(t.title)); }, 1},
        {"graphic destroyed", [](Tree& t) { t.ui.scene.Destroy(t.rowB); }, 1},
        {"siblings reordered", [](Tree& t) { t.Object(t.rowB)->transform()->SetSiblingIndex(0); }, 1},
        {"reparented",
         [](Tree& t) { t.Object(t.badge)->transform()->SetParent(t.Object(t.panel)->transform(), false); },
         1},
        {"moved to the other canvas",
         [](Tree& t) { t.Object(t.badge)->transform()->SetParent(t.overlay->transform(), false); }, 2},
        {"canvas reference resolution",
         [](Tree& t) {
             t.ui.canvas->referenceResolution = {375, 667};
         },
         1},
        {"canvas settings of the overlay", [](Tree& t) { t.overlay->matchWidthOrHeight = 0; }, 1},
        {"canvas order", [](Tree& t) { t.overlay->sortingOrder = -1; }, 0},
        {"canvas switched off", [](Tree& t) { t.overlay->SetEnabled(false); }, 0},
        {"canvas under a moved parent",
         [](Tree& t) {
             GameObject* holder = t.ui.scene.CreateGameObject("Holder");
             t.overlay->transform()->SetParent(holder->transform(), false);
             holder->transform()->SetLocalEulerAngles({0, 0, 10});
         },
         1},
    };
    for (const Case& c : cases) {
        UiContext ui({540, 960});
        Tree tree(ui);
        CanvasLayout layout;
        std::vector<PlacedGraphic> placed;
        layout.Update(ui.scene, Screen(), placed);
        const std::vector<glm::vec2> before = Corners(placed);
        c.change(tree);
        ui.scene.EndOfFrame();  // destroyed objects and components leave
        layout.Update(ui.scene, Screen(), placed);
        ExpectSame(placed, Fresh(ui.scene), c.what);
        EXPECT_NE(Corners(placed), before) << c.what << ": the change shows";
        EXPECT_EQ(layout.canvasesLaidOut(), c.canvasesLaidOut) << c.what;
        layout.Update(ui.scene, Screen(), placed);
        EXPECT_EQ(layout.canvasesLaidOut(), 0) << c.what << ", a frame later";
    }
}

// A change deep in one branch works out that branch only: the untouched siblings' subtrees place what
// they placed the pass before, even over several frames of the same change (an animation).
TEST(CanvasLayout, AnAnimatedObjectLaysOutItsBranchOnly) {
    UiContext ui;
    Tree tree(ui);
    CanvasLayout layout;
    std::vector<PlacedGraphic> placed;
    layout.Update(ui.scene, Screen(), placed);
    for (int frame = 1; frame <= 4; ++frame) {
        tree.Rect(tree.badge)->SetAnchoredPosition({300, static_cast<float>(frame)});
        layout.Update(ui.scene, Screen(), placed);
        // The header and the badge; the canvas root is walked too. The panel and its rows are reused.
        EXPECT_EQ(layout.objectsLaidOut(), 3) << "frame " << frame;
        EXPECT_EQ(layout.canvasesLaidOut(), 1) << "frame " << frame;
    }
    ExpectSame(placed, Fresh(ui.scene), "after four frames");
    // The branch at rest again lays nothing out.
    layout.Update(ui.scene, Screen(), placed);
    EXPECT_EQ(layout.canvasesLaidOut(), 0);
}

TEST(CanvasLayout, ANewScreenSizeLaysEveryCanvasOut) {
    UiContext ui({540, 960});
    Tree tree(ui);
    CanvasLayout layout;
    std::vector<PlacedGraphic> placed;
    layout.Update(ui.scene, Screen(), placed);
    const std::vector<glm::vec2> before = Corners(placed);
    Screen::SetSize(720, 1280);
    layout.Update(ui.scene, Screen(), placed);
    EXPECT_EQ(layout.canvasesLaidOut(), 2);
    ExpectSame(placed, Fresh(ui.scene), "a larger screen");
    EXPECT_NE(Corners(placed), before);
}

// The UI system hides and shows the UI: shown again, it lays out afresh and hit tests work at once.
TEST(CanvasLayout, TheUiShownAgainHasItsTargetsBack) {
    UiContext ui;
    Tree tree(ui);
    ui.ui.Refresh();
    const std::size_t shown = ui.ui.events().targets().size();
    ui.ui.SetEnabled(false);
    ui.ui.Refresh();
    EXPECT_TRUE(ui.ui.events().targets().empty());
    ui.ui.SetEnabled(true);
    ui.ui.Refresh();
    EXPECT_EQ(ui.ui.events().targets().size(), shown);
    EXPECT_EQ(ui.ui.events().Raycast(ui.Centre({0, 100})), tree.rowA);
}

}  // namespace
}  // namespace eq::test
