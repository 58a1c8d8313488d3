#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

namespace eq {

// What happens when playing time passes the clip's end: stop (holding the last frame), start over,
// run back and forth, or hold the last frame and keep playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
EQ_ENUM_NAMES(WrapMode, {WrapMode::Once, "Once"}, {WrapMode::Loop, "Loop"}, {WrapMode::PingPong, "PingPong"},
              {WrapMode::ClampForever, "ClampForever"})

// One animated value: `property` is a registered property with its channel ("localScale.x", "alpha")
// on the object at `path` below the animated one ("" for itself, "Icon/Glow" for a grandchild).
struct AnimationCurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;

    template <class V>
    void Visit(V& v) {
        FIELD(path);
        FIELD(property);
        FIELD(curve);
    }
};

// Calls the method of that name on the animated object's components when playing passes its time.
struct AnimationEvent {
    float time = 0;
    std::string functionName;

    template <class V>
    void Visit(V& v) {
        FIELD(time);
        FIELD(functionName);
    }
};

struct AnimationClip {
    std::string name;
    // Seconds; 0 takes the time of the last key or event.
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimationEvent> events;

    template <class V>
    void Visit(V& v) {
        FIELD(name);
        FIELD(length);
        FIELD(wrapMode);
        FIELD(curves);
        FIELD(events);
    }

    float Length() const;
    // The time within the clip that `playing` seconds of play reach, by the wrap mode.
    float ClipTime(double playing) const;
    // Whether a clip that plays once has reached its end.
    bool Ended(double playing) const { return wrapMode == WrapMode::Once && playing >= Length(); }
    // Every event whose time play passes going from `from` to `to` (seconds of play), in order; the
    // start itself counts when `includeFrom`.
    void ForEachEvent(double from, double to, bool includeFrom,
                      const std::function<void(const AnimationEvent&)>& call) const;
};

}  // namespace eq
