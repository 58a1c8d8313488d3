#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eq {

// Parses the plain JSON every design file is written in, several times quicker than the library's
// parser: ASCII text, strings without \u escapes, numbers that fit their type, no key given twice in
// one object, nesting at most `maxDepth` deep. Builds the very value the library would (the same
// integer, unsigned or floating types). Gives nothing for any other text, valid or not, which the
// library's parser then reads and, if it is faulty, reports.
std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::size_t maxDepth);

}  // namespace eq
