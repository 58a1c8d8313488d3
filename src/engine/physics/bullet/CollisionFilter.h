#pragma once
#include <array>
#include <cstdint>

class btCollisionObject;
class btCollisionShape;

namespace eq::physics {

// Which of the 32 layers collide with which; all of them do at first.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }
    bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }
    void Set(int a, int b, bool collide) {
        SetBit(a, b, collide);
        SetBit(b, a, collide);
    }

private:
    void SetBit(int row, int column, bool on) {
        if (on)
            rows_[row] |= 1u << column;
        else
            rows_[row] &= ~(1u << column);
    }
    std::array<std::uint32_t, 32> rows_;
};

// Broadphase groups. Bullet pairs two objects only when each one's group is in the other's mask,
// which gives the usual rules: contacts need a dynamic body on one side, trigger events need a
// body (dynamic or kinematic) on one side, and static things never meet each other.
namespace groups {
inline constexpr int kStatic = 1;
inline constexpr int kStaticTrigger = 2;
inline constexpr int kDynamic = 4;
inline constexpr int kKinematic = 8;
inline constexpr int kBodyTrigger = 16;  // a trigger that moves with a body
inline constexpr int kAll = 31;

constexpr int MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        case kKinematic:
            return kDynamic | kStaticTrigger | kBodyTrigger;
        default:
            return kAll;
    }
}
}  // namespace groups

// Whether Bullet should test a broadphase pair this step: both sides still there, not parts of one
// body, and on layers that collide. Asked every step, so layer changes apply at once.
bool ShouldTestPair(const btCollisionObject& a, const btCollisionObject& b);
// The same for one part of a compound body against a part of the other side.
bool ShouldTestParts(const btCollisionShape* a, const btCollisionShape* b);

}  // namespace eq::physics
