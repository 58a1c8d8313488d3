/*
 * Turns a colour text into four floats, reading one or two hexadecimal digits per channel.
 * Malformed text gives nothing at all rather than a partly read colour.
 */
#include "engine/assets/Color.h"

namespace eq {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const std::size_t size = text.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
    const bool shortForm = size <= 4;
    const std::size_t digitsPerChannel = shortForm ? 1 : 2;
    // A channel without digits keeps this 1, so "#f80" and "#ff8800" both come out opaque.
    glm::vec4 color(1.0f);
    for (std::size_t channel = 0; channel * digitsPerChannel < size; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < digitsPerChannel; ++i) {
            const int digit = HexDigit(text[channel * digitsPerChannel + i]);
            if (digit < 0) return std::nullopt;
            // The digits "80" make 8, then 8 * 16 + 0 = 128, which ends as 128 / 255, about 0.502.
            value = value * 16 + digit;
        }
        if (shortForm) value *= 17;  // "#f80" is "#ff8800"
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

}  // namespace eq
