/*
 * Converts glm vectors and quaternions to and from JSON lists. The vector codecs share ReadNumbers
 * and WriteNumbers, and the quaternion codec uses them too, by way of a vec3 of Euler degrees.
 * Read functions return nothing, so a caller learns of a failure from the errors in the reader.
 */
#include "engine/assets/JsonGlm.h"

#include "engine/assets/Color.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Transform.h"

namespace eq {

namespace {

// Reads `count` numbers into the first components of `value`; false (with an error) when the JSON
// is not a list of one of the accepted lengths.
template <class Vec>
bool ReadNumbers(const nlohmann::json& json, Vec& value, JsonReader& reader, std::size_t minCount,
                 std::string_view expected) {
    const std::size_t maxCount = static_cast<std::size_t>(Vec::length());
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        reader.Expected(expected, json);
        return false;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Puts the index in the pointer, so a bad second number is reported at ".../1". That
        // component keeps its value and the result is still true, which vouches only for the
        // length.
        auto scope = reader.Enter(i);
        ReadValue(json[i], value[static_cast<glm::length_t>(i)], reader);
    }
    return true;
}

template <class Vec>
nlohmann::json WriteNumbers(const Vec& value) {
    nlohmann::json list = nlohmann::json::array();
    for (glm::length_t i = 0; i < Vec::length(); ++i) list.push_back(FloatJson(value[i]));
    return list;
}

}  // namespace

void JsonCodec<glm::vec2>::Read(const nlohmann::json& json, glm::vec2& value, JsonReader& reader) {
    ReadNumbers(json, value, reader, 2, "a list of 2 numbers");
}
nlohmann::json JsonCodec<glm::vec2>::Write(const glm::vec2& value, JsonWriter&) {
    return WriteNumbers(value);
}

void JsonCodec<glm::vec3>::Read(const nlohmann::json& json, glm::vec3& value, JsonReader& reader) {
    ReadNumbers(json, value, reader, 3, "a list of 3 numbers");
}
nlohmann::json JsonCodec<glm::vec3>::Write(const glm::vec3& value, JsonWriter&) {
    return WriteNumbers(value);
}

void JsonCodec<glm::vec4>::Read(const nlohmann::json& json, glm::vec4& value, JsonReader& reader) {
    constexpr std::string_view kExpected =
        "a list of 3 or 4 numbers or a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (json.is_string()) {
        if (auto color = ParseHexColor(json.get_ref<const std::string&>()))
            value = *color;
        else
            reader.Expected(kExpected, json);
        return;
    }
    // Works on a copy, so a list of the wrong length leaves value as it was, alpha included. [0.2,
    // 0.4, 0.6] sets three components and keeps the w of 1 set here.
    glm::vec4 read = value;
    read.w = 1.0f;  // [r, g, b] is opaque
    if (ReadNumbers(json, read, reader, 3, kExpected)) value = read;
}
nlohmann::json JsonCodec<glm::vec4>::Write(const glm::vec4& value, JsonWriter&) {
    return WriteNumbers(value);
}

void JsonCodec<glm::quat>::Read(const nlohmann::json& json, glm::quat& value, JsonReader& reader) {
    // Starts at zero, so a bad angle counts as 0: [90, "x", 0] reports element 1 and still stores
    // the rotation for (90, 0, 0).
    glm::vec3 degrees(0.0f);
    if (ReadNumbers(json, degrees, reader, 3, "Euler angles in degrees [x, y, z]"))
        value = EulerToQuat(degrees);
}
nlohmann::json JsonCodec<glm::quat>::Write(const glm::quat& value, JsonWriter&) {
    return WriteNumbers(QuatToEuler(value));
}

}  // namespace eq
