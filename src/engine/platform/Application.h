#pragma once
#include <atomic>

namespace eq {

// Process-wide switches game code may set: pacing and quitting.
class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool vSync() { return vSync_; }
    static void SetVSync(bool on) { vSync_ = on; }
    static bool isHeadless() { return headless_; }
    // Safe from any thread: a quit signal asks from a thread of its own.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

private:
    friend class App;
    static inline int targetFrameRate_ = 60;
    static inline bool vSync_ = false;
    static inline bool headless_ = false;
    static inline std::atomic<bool> quitRequested_ = false;
};

}  // namespace eq
