/*
 * Keeps one animation's switches, time and easing curve as plain data, which Visit passes to a
 * visitor in declaration order.
 */
#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// A timed animation with an easing curve.
struct DefaultCurveAnim {
    bool enableAnim = false;
    bool useTimeAsSpeed = false;
    // Seconds.
    float animTime = 0;
    eq::AnimationCurve animCurve;

    template <class V>
    void Visit(V& v) {
        FIELD(enableAnim);
        FIELD(useTimeAsSpeed);
        FIELD(animTime);
        FIELD(animCurve);
    }
};
