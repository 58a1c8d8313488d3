/*
 * Turns typed text into a float or an int, and a float back into text, without regard to locale.
 * Both parsers first cut the text down to the number's own characters, then require from_chars to
 * consume all of them; an empty optional stands for every kind of refusal.
 */
#include "helpers/DecimalText.h"

#include <charconv>
#include <cmath>

namespace {

// The number's own characters, or nothing when only blanks (or a sign on a sign) were typed.
std::optional<std::string_view> NumberPart(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars accepts a leading '-' but no '+', so the plus is dropped here. The second sign
    // check keeps "+-5" from passing as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading "3.0" as an int stops at the '.', so end falls short and the text is refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ParseDecimalText(std::string_view _text) {
    const std::optional<std::string_view> number = NumberPart(_text);
    if (!number) return std::nullopt;
    const std::optional<float> value = ParseWhole<float>(*number);
    // from_chars reads "inf" and "nan" as valid floats, so they have to be caught here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int> ParseWholeNumberText(std::string_view _text) {
    const std::optional<std::string_view> number = NumberPart(_text);
    return number ? ParseWhole<int>(*number) : std::nullopt;
}

std::string DecimalText(float _value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, _value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}
