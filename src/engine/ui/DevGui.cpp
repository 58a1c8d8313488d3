/*
 * Wraps Dear ImGui widgets behind string views and plain references. The calls act on the current
 * ImGui context, so they belong between its NewFrame and Render.
 */
#include "engine/ui/DevGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace eq::ui::dev {
namespace {
// ImGui wants terminated strings; labels are short.
std::string Terminated(std::string_view text) {
    // The returned temporary lives until the end of the caller's full expression, so c_str() stays
    // valid during the ImGui call.
    return std::string(text);
}
}  // namespace

bool Begin(std::string_view title) {
    return ImGui::Begin(Terminated(title).c_str());
}
void End() {
    ImGui::End();
}
void Label(std::string_view text) {
    // The end pointer makes a terminated copy unnecessary, and percent signs are not treated as
    // formatting.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}
bool Button(std::string_view label) {
    return ImGui::Button(Terminated(label).c_str());
}
bool Toggle(std::string_view label, bool& value) {
    return ImGui::Checkbox(Terminated(label).c_str(), &value);
}
bool InputText(std::string_view label, std::string& text) {
    return ImGui::InputText(Terminated(label).c_str(), &text);
}
void SameLine() {
    ImGui::SameLine();
}

bool Combo(std::string_view label, int& selected, const std::vector<std::string>& options) {
    // An index outside the list, such as 3 with three options, gives an empty preview and no
    // selected row.
    const bool valid = selected >= 0 && selected < static_cast<int>(options.size());
    const char* preview = valid ? options[static_cast<std::size_t>(selected)].c_str() : "";
    bool changed = false;
    if (ImGui::BeginCombo(Terminated(label).c_str(), preview)) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            const bool current = i == selected;
            ImGui::PushID(i);  // options may repeat a name
            // Picking the row that is already selected does not count as a change.
            if (ImGui::Selectable(options[static_cast<std::size_t>(i)].c_str(), current) && !current) {
                selected = i;
                changed = true;
            }
            if (current) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        // ImGui allows EndCombo only after a BeginCombo that returned true.
        ImGui::EndCombo();
    }
    return changed;
}

}  // namespace eq::ui::dev
