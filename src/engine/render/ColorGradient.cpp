/*
 * Searches the keys in order for the first one at or after t and blends from its predecessor.
 */
#include "engine/render/ColorGradient.h"

#include <glm/common.hpp>

namespace eq {

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& a = keys[i - 1];
        const GradientKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, t = 0.3 takes a quarter of b.
            return span > 0 ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

}  // namespace eq
