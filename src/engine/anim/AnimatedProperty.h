#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace eq {

class GameObject;

// A value of an object that animation curves can drive, seen as up to four floats. Each module
// registers its own (the UI registers "anchoredPosition" and "color"), so clips stay independent of them.
struct AnimatedProperty {
    std::string name;      // "localScale"
    std::string channels;  // "xyz", "rgba"; empty for a single value
    // False when the object lacks the property (no such component).
    std::function<bool(GameObject&, glm::vec4&)> get;
    std::function<void(GameObject&, const glm::vec4&)> set;
};

class AnimatedProperties {
public:
    // A later registration under the same name replaces the earlier one.
    static void Register(AnimatedProperty property);
    static const AnimatedProperty* Find(std::string_view name);

    struct Channel {
        const AnimatedProperty* property;
        int index;
    };
    // "localScale.x" or "alpha"; nothing when the property or channel is unknown.
    static std::optional<Channel> Parse(std::string_view path);

    // The Transform's localPosition, localScale and localEulerAngles.
    static void RegisterTransformProperties();
};

}  // namespace eq
