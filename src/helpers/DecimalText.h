#pragma once
#include <optional>
#include <string>
#include <string_view>

// Numbers as a person types them into a developer field and as such a field shows them. Surrounding
// blanks and a leading '+' are accepted; anything else around the number is refused.

// A decimal number; infinities and NaN are refused (the values feed physics and movement).
std::optional<float> ParseDecimalText(std::string_view _text);
// A whole number that fits an int; "3.0" and "1e2" are refused.
std::optional<int> ParseWholeNumberText(std::string_view _text);
// The shortest decimal text that reads back as the same float ("-9.81", "7").
std::string DecimalText(float _value);
