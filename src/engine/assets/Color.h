#pragma once
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace eq {

// Colours are glm::vec4 (r, g, b, a in 0..1). Parses an HTML colour text: "#" followed by 3, 4, 6 or 8
// hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA); nothing when it does not parse.
std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace eq
