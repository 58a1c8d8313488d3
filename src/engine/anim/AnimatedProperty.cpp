/*
 * Keeps a process-wide list of properties that curves can drive, each with a getter and a setter
 * over a four-float value. Parse turns a path such as "localScale.y" into a property and a channel
 * index. The pointers handed out aim into the list, and adding a property can move its elements,
 * so registration belongs before any lookup whose pointer is kept.
 */
#include "engine/anim/AnimatedProperty.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eq {
namespace {
std::vector<AnimatedProperty>& Registry() {
    static std::vector<AnimatedProperty> properties;
    return properties;
}

AnimatedProperty TransformVector(std::string name, glm::vec3 (Transform::*read)() const,
                                 void (Transform::*write)(const glm::vec3&)) {
    // The value travels as a whole vector, so a caller can change one channel and write the others
    // back as read; the fourth float is filler.
    return {std::move(name), "xyz",
            [read](GameObject& object, glm::vec4& value) {
                value = glm::vec4((object.transform()->*read)(), 0);
                return true;
            },
            [write](GameObject& object, const glm::vec4& value) {
                (object.transform()->*write)(glm::vec3(value));
            }};
}
}  // namespace

void AnimatedProperties::Register(AnimatedProperty property) {
    for (AnimatedProperty& existing : Registry())
        if (existing.name == property.name) {
            existing = std::move(property);
            return;
        }
    Registry().push_back(std::move(property));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    for (const AnimatedProperty& property : Registry())
        if (property.name == name) return &property;
    return nullptr;
}

std::optional<AnimatedProperties::Channel> AnimatedProperties::Parse(std::string_view path) {
    const std::size_t dot = path.find('.');
    const AnimatedProperty* property = Find(path.substr(0, dot));
    if (!property) return std::nullopt;
    if (dot == std::string_view::npos) {
        if (!property->channels.empty()) return std::nullopt;
        return Channel{property, 0};
    }
    const std::string_view channel = path.substr(dot + 1);
    const std::size_t index = property->channels.find(channel);
    // The size test is needed too, since find alone would accept "xy" or an empty channel at index
    // 0. In "xyz", "y" gives index 1.
    if (channel.size() != 1 || index == std::string::npos) return std::nullopt;
    return Channel{property, static_cast<int>(index)};
}

void AnimatedProperties::RegisterTransformProperties() {
    Register(TransformVector("localPosition", &Transform::localPosition, &Transform::SetLocalPosition));
    Register(TransformVector("localScale", &Transform::localScale, &Transform::SetLocalScale));
    Register(
        TransformVector("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles));
}

}  // namespace eq
