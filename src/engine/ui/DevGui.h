#pragma once
#include <string>
#include <string_view>
#include <vector>

// The widgets developer panels draw, over Dear ImGui, so game code needs no ImGui headers. Call them
// from a DevPanels callback or DevPanel::OnDevGui. Each returns true in the frame its value changed
// (or the button was pressed).
namespace eq::ui::dev {

// A window; widgets between Begin and End go into it. End must be called whatever Begin returned.
bool Begin(std::string_view title);
void End();
void Label(std::string_view text);
bool Button(std::string_view label);
bool Toggle(std::string_view label, bool& value);
bool InputText(std::string_view label, std::string& text);
// A drop-down list; `selected` is an index into options (-1 for none).
bool Combo(std::string_view label, int& selected, const std::vector<std::string>& options);
void SameLine();

}  // namespace eq::ui::dev
