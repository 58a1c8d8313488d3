/*
 * Converts between a vector and three texts through the decimal text helpers, so finite values
 * shown here parse back to the same floats.
 */
#include "helpers/GPVector3.h"

#include "helpers/DecimalText.h"

void GPVector3::SetPlaceholder(const glm::vec3& _value) {
    x = DecimalText(_value.x);
    y = DecimalText(_value.y);
    z = DecimalText(_value.z);
}

bool GPVector3::TryParse(const GPVector3& _input, glm::vec3& _result) {
    // Filled only once all three have parsed: "1", "x", "3" gives zero, not a half-read vector.
    _result = glm::vec3(0.0f);
    const std::optional<float> parsedX = ParseDecimalText(_input.x);
    if (!parsedX) return false;
    const std::optional<float> parsedY = ParseDecimalText(_input.y);
    if (!parsedY) return false;
    const std::optional<float> parsedZ = ParseDecimalText(_input.z);
    if (!parsedZ) return false;
    _result = glm::vec3(*parsedX, *parsedY, *parsedZ);
    return true;
}
