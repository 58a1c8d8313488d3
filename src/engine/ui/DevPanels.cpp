#include "engine/ui/DevPanels.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screen.h"

namespace eq::ui {
namespace {

std::vector<DevPanel*>& Panels() {
    static std::vector<DevPanel*> panels;
    return panels;
}

// SDL's events reach ImGui through a watch, so the platform's event pump needs no knowledge of it.
int SDLCALL ForwardEvent(void* /*userData*/, SDL_Event* event) {
    ImGui_ImplSDL2_ProcessEvent(event);
    return 0;
}

}  // namespace

DevPanel::DevPanel() {
    Panels().push_back(this);
}
DevPanel::~DevPanel() {
    std::erase(Panels(), this);
}
const std::vector<DevPanel*>& DevPanel::All() {
    return Panels();
}

DevPanels::DevPanels() = default;
DevPanels::~DevPanels() {
    Stop();
}

void DevPanels::Add(const void* owner, Draw draw) {
    Remove(owner);
    entries_.push_back({owner, std::move(draw)});
}

void DevPanels::Remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& entry) { return entry.owner == owner; });
}

bool DevPanels::Start() {
    GraphicsContext* graphics = GraphicsContext::Current();
    if (!graphics) return false;
    if (imgui_ && context_ == GraphicsContext::Generation()) return true;
    Stop();
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    imgui_ = context;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6;
    ImGui::GetStyle().FrameRounding = 4;
    ImGui_ImplSDL2_InitForOpenGL(graphics->window(), graphics->glContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    SDL_AddEventWatch(ForwardEvent, nullptr);
    context_ = GraphicsContext::Generation();
    return true;
}

void DevPanels::Stop() {
    if (!imgui_) return;
    SDL_DelEventWatch(ForwardEvent, nullptr);
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(imgui_));
    // The GL objects died with their context if it is gone; only a live one gets them deleted.
    if (context_ == GraphicsContext::Generation()) ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(static_cast<ImGuiContext*>(imgui_));
    imgui_ = nullptr;
    windows_.clear();
    wantsKeyboard_ = false;
}

void DevPanels::Render(const Scene& scene) {
    std::vector<DevPanel*> panels;
    for (DevPanel* panel : DevPanel::All())
        if (panel->scene() == &scene && panel->isActiveAndEnabled()) panels.push_back(panel);
    windows_.clear();
    wantsKeyboard_ = false;
    // Nothing to show: ImGui does not even start, so runs without panels pay nothing.
    if ((entries_.empty() && panels.empty()) || !Start()) return;

    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(imgui_));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Snapshots: a panel may add or remove panels.
    const std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries) entry.draw();
    for (DevPanel* panel : panels) panel->OnDevGui();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // ImGui measures in window points from the top left; the game in drawable pixels from the bottom left.
    const ImGuiIO& io = ImGui::GetIO();
    wantsKeyboard_ = io.WantTextInput;
    if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) return;
    const glm::vec2 toPixels(static_cast<float>(Screen::width()) / io.DisplaySize.x,
                             static_cast<float>(Screen::height()) / io.DisplaySize.y);
    for (const ImGuiWindow* window : static_cast<ImGuiContext*>(imgui_)->Windows) {
        if (!window->Active || window->Hidden || (window->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
        const glm::vec2 size = glm::vec2(window->Size.x, window->Size.y) * toPixels;
        const glm::vec2 topLeft = glm::vec2(window->Pos.x, window->Pos.y) * toPixels;
        windows_.emplace_back(topLeft.x, static_cast<float>(Screen::height()) - topLeft.y - size.y, size.x,
                              size.y);
    }
}

bool DevPanels::IsPointerOver(glm::vec2 screen) const {
    for (const glm::vec4& window : windows_)
        if (screen.x >= window.x && screen.y >= window.y && screen.x <= window.x + window.z &&
            screen.y <= window.y + window.w)
            return true;
    return false;
}

}  // namespace eq::ui
