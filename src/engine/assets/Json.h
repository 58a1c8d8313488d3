#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

namespace eq {

// How deep lists and objects may nest in a JSON document: far deeper than any design file (a handful of
// levels, a score or so for a character's rig), shallow enough that every walk over a value is safe.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses JSON text; malformed text becomes an error naming the line and column, a key given twice in one
// object an error at its JSON pointer, and nesting deeper than kMaxJsonDepth an error naming where it
// goes too deep (each gives nothing).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file,
                                        std::vector<AssetError>& errors);

// Reads `json` into `value`. Missing fields keep their construction defaults; every error is returned.
template <class T>
std::vector<AssetError> ReadJson(const nlohmann::json& json, T& value, std::string_view file) {
    std::vector<AssetError> errors;
    JsonReader reader{file, errors};
    ReadValue(json, value, reader);
    return errors;
}

template <class T>
std::vector<AssetError> ReadJsonText(std::string_view text, T& value, std::string_view file) {
    std::vector<AssetError> errors;
    if (auto json = ParseJson(text, file, errors)) return ReadJson(*json, value, file);
    return errors;
}

template <class T>
nlohmann::json WriteJson(const T& value) {
    JsonWriter writer;
    return WriteValue(value, writer);
}

}  // namespace eq
