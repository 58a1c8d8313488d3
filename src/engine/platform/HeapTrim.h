#pragma once
#include "engine/core/GameLoop.h"

namespace eq {

// Hands the allocator's free pages back to the system at the end of a frame, at most once every
// `intervalSeconds` of wall time. glibc returns only the top of its heap by itself; what loads and the
// graphics driver's shader compiles free inside it stays resident, so without this a long run would
// keep the memory of its busiest moment for good. (A phone's allocator gives free pages back by itself.)
// By wall time, so a headless run of thousands of frames a second trims no more often than a window.
class HeapTrim : public FrameSystem {
public:
    using Clock = double (*)();  // seconds, from any start
    explicit HeapTrim(double intervalSeconds, Clock clock = nullptr);

    void EndFrame() override;
    int trims() const { return trims_; }

private:
    double interval_;
    Clock clock_;
    double last_;
    int trims_ = 0;
};

// Gives every free page of the heap back to the system now; false where the allocator cannot.
bool ReleaseFreeHeap();

}  // namespace eq
