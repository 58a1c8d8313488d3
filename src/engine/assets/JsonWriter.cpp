/*
 * Turns a float into JSON through its shortest decimal text, since widening 0.1f directly would
 * give about 0.100000001.
 */
#include "engine/assets/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace eq {

nlohmann::json FloatJson(float value) {
    if (!std::isfinite(value)) return nlohmann::json(nullptr);  // JSON has no infinities
    char text[32];
    const char* end = std::to_chars(text, text + sizeof(text), value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return nlohmann::json(shortest);
}

}  // namespace eq
