#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/JsonCodec.h"

// Vectors are lists of numbers. A vec4 is also how colours are held, so it reads [r, g, b, a],
// [r, g, b] (opaque) or an HTML colour "#RRGGBB" / "#RRGGBBAA". A quat is written as Euler degrees
// [x, y, z], applied z, then x, then y.
namespace eq {

template <>
struct JsonCodec<glm::vec2> {
    static void Read(const nlohmann::json& json, glm::vec2& value, JsonReader& reader);
    static nlohmann::json Write(const glm::vec2& value, JsonWriter& writer);
};
template <>
struct JsonCodec<glm::vec3> {
    static void Read(const nlohmann::json& json, glm::vec3& value, JsonReader& reader);
    static nlohmann::json Write(const glm::vec3& value, JsonWriter& writer);
};
template <>
struct JsonCodec<glm::vec4> {
    static void Read(const nlohmann::json& json, glm::vec4& value, JsonReader& reader);
    static nlohmann::json Write(const glm::vec4& value, JsonWriter& writer);
};
template <>
struct JsonCodec<glm::quat> {
    static void Read(const nlohmann::json& json, glm::quat& value, JsonReader& reader);
    static nlohmann::json Write(const glm::quat& value, JsonWriter& writer);
};

}  // namespace eq
