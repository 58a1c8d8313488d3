#pragma once
#include <string>

// A text field of a developer panel: what is typed, and whether its last value was refused (a
// refused value changes nothing, and the field says so until it is edited again).
struct DebugInput {
    std::string text;
    bool refused = false;
};
