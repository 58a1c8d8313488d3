/*
 * Filters position writes by the point's binding, then refreshes the debug marker even when the
 * write was ignored.
 */
#include "pole/PointSetting.h"

void PointSetting::UpdatePosition(const glm::vec3& _pos) {
    if (!customPosition) {
        Position = _pos;
    } else if (const eq::Transform* followed = target.get()) {
        const glm::vec3 local = followed->localPosition();
        // A followed height of 0.3 gives a middle point 0.6.
        Position = {_pos.x, isMiddle ? local.y * 2 : local.y, local.z};
    }
    if (eq::GameObject* marker = refObject.get()) marker->transform()->SetLocalPosition(Position);
}
