#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DevGui.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/UiComponents.h"

namespace eq::test {
namespace {

// The demo scene drawn offscreen at the default window size, as the executable's screenshot does.
class UiDemoRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        RegisterRenderComponents();
        RegisterAnimComponents();
        ui::RegisterUiComponents();
        GraphicsOptions options;
        options.offscreen = true;
        graphics_ = GraphicsContext::Create(options).release();
    }
    static void TearDownTestSuite() {
        delete graphics_;
        graphics_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(graphics_, nullptr) << "no offscreen GLES context";
        const glm::ivec2 size = graphics_->DrawableSize();
        Screen::SetSize(size.x, size.y);
        ui = std::make_unique<UiContext>(size);
        // The demo brings its own canvas.
        ui->scene.Destroy(ui->canvas->gameObject());
        renderer = std::make_unique<Renderer>(*graphics_, ui->scene);
        ui->loop.RemoveSystem(&ui->ui);
        ui->loop.AddSystem(renderer.get());
        ui->loop.AddSystem(&ui->ui);
        const Template* demo = Resources::Load<Template>("Scenes/UiDemo");
        ASSERT_NE(demo, nullptr);
        std::vector<AssetError> errors;
        root = Instantiate(*demo, ui->scene, nullptr, errors);
        ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    }
    void TearDown() override {
        renderer.reset();
        ui.reset();
    }

    // The pixels of the object's rectangle in a screenshot (top row first).
    static std::vector<glm::vec4> PixelsOf(const Image& shot, GameObject* object) {
        const auto corners = object->GetComponent<ui::RectTransform>()->GetScreenCorners();
        std::vector<glm::vec4> pixels;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                    pixels.push_back(shot.At(x, shot.height - 1 - y));
        return pixels;
    }
    static float Share(const std::vector<glm::vec4>& pixels, const glm::vec3& color,
                       float tolerance = 0.12f) {
        int close = 0;
        for (const glm::vec4& p : pixels)
            if (glm::length(glm::vec3(p) - color) < tolerance) ++close;
        return pixels.empty() ? 0.0f : static_cast<float>(close) / static_cast<float>(pixels.size());
    }

    static inline GraphicsContext* graphics_ = nullptr;
    std::unique_ptr<UiContext> ui;
    std::unique_ptr<Renderer> renderer;
    GameObject* root = nullptr;
};

TEST_F(UiDemoRender, TextPixelsAreWhereTheTextIs) {
    ui->Frames(30);
    const Image shot = graphics_->ReadPixels();
    ASSERT_FALSE(shot.empty());
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "eq-ui-demo.png";
    graphics_->SaveScreenshot(file);

    const glm::vec3 cream(1.0f, 0xF4 / 255.0f, 0xE6 / 255.0f);
    const glm::vec3 ink(0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f);
    EXPECT_EQ(glm::vec3(shot.At(2, shot.height - 3)), cream) << "the camera's clear colour at a corner";

    // The large caption: ink strokes on cream, not a filled box and not empty.
    const auto caption = PixelsOf(shot, root->transform()->Find("Canvas/Sizes/Big")->gameObject());
    EXPECT_GT(Share(caption, ink), 0.04f) << file;
    EXPECT_GT(Share(caption, cream), 0.5f) << file;
    // The title: white strokes on the purple header.
    const auto title = PixelsOf(shot, root->transform()->Find("Canvas/Header/Title")->gameObject());
    EXPECT_GT(Share(title, glm::vec3(1)), 0.03f) << file;
    EXPECT_GT(Share(title, glm::vec3(0x7B, 0x5C, 0xFA) / 255.0f), 0.4f) << file;
    // Edges are sharp: hardly any caption pixel sits halfway between ink and cream.
    int blurred = 0;
    for (const glm::vec4& p : caption) {
        const float t = glm::length(glm::vec3(p) - cream) / glm::length(ink - cream);
        if (t > 0.35f && t < 0.65f) ++blurred;
    }
    EXPECT_LT(static_cast<float>(blurred) / static_cast<float>(caption.size()), 0.02f);
    EXPECT_LE(ui->ui.lastDrawCalls(), 2) << "one atlas, shapes join any batch";
}

TEST_F(UiDemoRender, DevPanelsDrawOverTheUiAndTakeTheirTouches) {
    bool clicked = false;
    ui->ui.devPanels().Add(this, [&] {
        ui::dev::Begin("Debug");
        clicked = ui::dev::Button("Win") || clicked;
        ui::dev::End();
    });
    ui->Frames(2);
    const Image shot = graphics_->ReadPixels();
    // ImGui places its first window at (60, 60) from the top left, over the purple header: its
    // dark frame covers the header there.
    const glm::vec3 purple = glm::vec3(0x7B, 0x5C, 0xFA) / 255.0f;
    EXPECT_GT(glm::length(glm::vec3(shot.At(70, 95)) - purple), 0.3f);
    // A touch there is the panel's: the game never sees it, and the header under it gets nothing.
    ui->input.SetScript(
        {{Time::frameCount() + 1, {InputEvent::Type::FingerDown, 0, {70, Screen::height() - 95.0f}, 0}},
         {Time::frameCount() + 1, {InputEvent::Type::FingerDown, 1, {400, 200}, 0}}});
    ui->Frames(1);
    EXPECT_EQ(ui->ui.events().Raycast({70, Screen::height() - 95.0f}), nullptr);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    ui->ui.SetEnabled(false);
    EXPECT_FALSE(Input::IsPointerOverUI(1));
    ui->ui.devPanels().Remove(this);
}

// A scene's own panel, as the game's debug panel is.
class CountingPanel : public ui::DevPanel {
public:
    int frames = 0;
    std::string typed = "12";
    int selected = 0;
    void OnDevGui() override {
        ++frames;
        ui::dev::Begin("Tuning");
        ui::dev::InputText("Level", typed);
        ui::dev::Combo("Cohort", selected, {"Main", "Spline", "Main"});
        ui::dev::End();
    }
};

TEST_F(UiDemoRender, PanelComponentsDrawWhileEnabled) {
    auto* panel = root->AddComponent<CountingPanel>();
    ui->Frames(3);
    EXPECT_EQ(panel->frames, 3);
    panel->SetEnabled(false);
    ui->Frames(2);
    EXPECT_EQ(panel->frames, 3);
}

TEST_F(UiDemoRender, ImmediateLabelsDrawLastAndOnlyInTheirFrame) {
    ui->Frames(1);
    // A frame-time readout over the top strip, measured from the top-left corner.
    const int h = Screen::height() * 2 / 100;
    ui::ScreenLabels::Draw({0, 0, static_cast<float>(Screen::width()), static_cast<float>(h)},
                           "16.7 ms (60 fps)", h, {0, 0, 0.5f, 1});
    ui->Frames(1);
    const Image shot = graphics_->ReadPixels();
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < Screen::width() / 2; ++x)
            if (glm::length(glm::vec3(shot.At(x, y)) - glm::vec3(0, 0, 0.5f)) < 0.15f) ++dark;
    EXPECT_GT(dark, 20) << "the label's strokes, over the header";
    EXPECT_TRUE(ui::ScreenLabels::Pending().empty()) << "gone at the end of the frame";
}

}  // namespace
}  // namespace eq::test
