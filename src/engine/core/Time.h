/*
 * Holds the program's single game clock as static state. BeginFrame sets the frame's values, and
 * BeginFixedStep then overwrites deltaTime_ with the fixed step. EndFixedSteps has to follow the
 * last step, or per-frame code would go on reading the step.
 */
#pragma once

namespace eq {

// Game time. Per-frame code reads the frame's values; during physics steps deltaTime is the fixed step.
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static int frameCount() { return frameCount_; }

    // A negative scale becomes 0. The new scale counts from the next BeginFrame.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }

    // Driven by the game loop only.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep() { deltaTime_ = fixedDeltaTime_; }
    static void EndFixedSteps() { deltaTime_ = frameDeltaTime_; }
    static void Reset();

private:
    // Totals are doubles, since a large float total would round small frame times away.
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float frameDeltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
};

}  // namespace eq
