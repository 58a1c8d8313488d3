/*
 * Hands the raw bytes to the touch script parser as text and drops the result.
 */
#include <string_view>

#include "FuzzTargets.h"
#include "engine/input/TouchScript.h"

namespace eq::fuzz {

int TouchScript(const std::uint8_t* data, std::size_t size) {
    (void)ParseTouchScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

}  // namespace eq::fuzz
