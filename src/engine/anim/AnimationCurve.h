#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Reflect.h"

namespace eq {

// One key of a curve: the slopes on either side are in value units per time unit.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(time);
        FIELD(value);
        FIELD(inTangent);
        FIELD(outTangent);
    }
};

// A designer's easing curve: cubic Hermite between keys, held flat outside them.
// Keys stay sorted by time; keys sharing a time make a step.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // A straight line; equal times give a single key at the start.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow out, slow in.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys, the single key's value with one.
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (nothing added) when a key already sits at
    // that time or the time is not finite.
    int AddKey(const Keyframe& key);

    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    std::span<const Keyframe> Keys() const { return keys_; }

    template <class V>
    void Visit(V& v) {
        v("keys", keys_);
        // Read from a design file, keys out of order are worth a warning that names it.
        if constexpr (requires { v.reader.pointer(); }) {
            if (!KeysInOrder())
                AssetWarnings::Add({std::string(v.reader.file()), v.reader.pointer() + "/keys",
                                    "the keys are not in time order; they are used sorted"});
        }
        RepairKeys();
    }

private:
    // Keys given in bulk may be out of order; sorting here keeps Evaluate simple. A key whose time is
    // not finite cannot be ordered and is dropped with a warning. A curve already in order is left
    // untouched, so writing it out never changes it.
    void RepairKeys();
    bool KeysInOrder() const;

    std::vector<Keyframe> keys_;
};

}  // namespace eq
