// 200 UI elements, 100 images and 100 texts of 20 glyphs each (2,000 glyphs), laid out, batched and
// drawn offscreen at 720x1280 every iteration, waiting for the GPU (llvmpipe) to finish. CPU time is
// the UI's own work (layout, batching, upload); wall time adds the rasteriser's. Also counts the draw
// calls and quads of a frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eq;

void BuildPanel(Scene& scene, int rows) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (int row = 0; row < rows; ++row) {
        GameObject* card = scene.CreateGameObject("Card" + std::to_string(row), canvas->transform());
        auto* rect = card->AddComponent<ui::RectTransform>();
        eq::ui::SetAnchors(*rect, glm::vec2((row % 2) ? 0.75f : 0.25f, 1));
        rect->SetAnchoredPosition(glm::vec2(0, -20.0f - 26.0f * static_cast<float>(row / 2)));
        rect->SetSizeDelta(glm::vec2(360, 24));
        auto* image = card->AddComponent<ui::Image>();
        image->shape = ui::ImageShape::RoundedRect;
        image->color = glm::vec4(0.48f, 0.36f, 0.98f, 1);

        GameObject* label = scene.CreateGameObject("Label", card->transform());
        auto* labelRect = label->AddComponent<ui::RectTransform>();
        labelRect->SetAnchorMin(glm::vec2(0));
        labelRect->SetAnchorMax(glm::vec2(1));
        labelRect->SetSizeDelta(glm::vec2(0));
        auto* text = label->AddComponent<ui::Text>();
        text->text = "Score 0" + std::to_string(10000 + row) + " points!";  // 20 glyphs
        text->fontSize = 20;
        text->alignment = TextAnchor::MiddleCenter;
    }
}

void BM_DrawUi(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GraphicsOptions options;
    options.width = 720;
    options.height = 1280;
    options.offscreen = true;
    std::unique_ptr<GraphicsContext> graphics = GraphicsContext::Create(options);
    if (!graphics) return state.SkipWithError("no offscreen GLES context");
    const glm::ivec2 size = graphics->DrawableSize();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Screen::SetSize(size.x, size.y);
    {
        Scene scene;
        ui::UiSystem system(scene);
        BuildPanel(scene, static_cast<int>(state.range(0)));
        scene.StartPending();
        system.Render();  // the first frame rasterises the glyphs
        glFinish();
        for (auto _ : state) {
            system.Render();
            glFinish();
        }
        state.counters["draw_calls"] = system.lastDrawCalls();
        state.counters["quads"] = system.BuildMesh().quadCount();
    }
}
BENCHMARK(BM_DrawUi)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
