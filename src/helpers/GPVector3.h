#pragma once
#include <string>

#include <glm/vec3.hpp>

// The three number inputs of a vector in the gameplay parameter panel (the gravity), as the texts
// the panel's input boxes edit.
struct GPVector3 {
    std::string x;
    std::string y;
    std::string z;

    // Shows `_value` in the three inputs, each as its shortest round-trip decimal text.
    void SetPlaceholder(const glm::vec3& _value);

    // Reads the three texts as decimal numbers, x then y then z. On the first text that is not a
    // finite number it returns false and leaves `_result` at zero.
    static bool TryParse(const GPVector3& _input, glm::vec3& _result);
};
