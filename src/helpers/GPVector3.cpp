#include "helpers/GPVector3.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

std::string DecimalText(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

// Surrounding blanks and a leading '+' are accepted, as a person typing a number would expect.
// Infinities and NaN are refused: the value feeds the physics world's gravity.
std::optional<float> ParseDecimal(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

void GPVector3::SetPlaceholder(const glm::vec3& _value) {
    x = DecimalText(_value.x);
    y = DecimalText(_value.y);
    z = DecimalText(_value.z);
}

bool GPVector3::TryParse(const GPVector3& _input, glm::vec3& _result) {
    _result = glm::vec3(0.0f);
    const std::optional<float> parsedX = ParseDecimal(_input.x);
    if (!parsedX) return false;
    const std::optional<float> parsedY = ParseDecimal(_input.y);
    if (!parsedY) return false;
    const std::optional<float> parsedZ = ParseDecimal(_input.z);
    if (!parsedZ) return false;
    _result = glm::vec3(*parsedX, *parsedY, *parsedZ);
    return true;
}
