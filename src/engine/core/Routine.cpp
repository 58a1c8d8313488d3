#include "engine/core/Routine.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eq {
namespace {

// Frame sizes in steps of 64 bytes up to 4 KiB; larger frames are rare and go to the heap each time.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

// A free frame holds the link to the next one of its size. Each thread keeps its own lists.
struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep - 1;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; the game does not use exceptions");
    std::abort();
}

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* frame = t_freeFrames[sizeClass]) {
        ASAN_UNPOISON_MEMORY_REGION(frame, size);
        t_freeFrames[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= kFrameClasses) return ::operator delete(frame);
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = t_freeFrames[sizeClass];
    t_freeFrames[sizeClass] = free;
    // Under the address sanitizer a kept frame is poisoned but for its link, so that a use of a
    // finished routine's frame is still caught.
    ASAN_POISON_MEMORY_REGION(free + 1, (sizeClass + 1) * kFrameStep - sizeof(FreeFrame));
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

namespace {

void Park(Routine::Handle routine, double resumeAt, int resumeFrame) {
    RoutineState* state = routine.promise().state;
    state->leaf = routine;
    state->resumeAt = resumeAt;
    state->resumeFrame = resumeFrame;
    state->until = nullptr;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    Park(routine, Time::timeAsDouble() + seconds, Time::frameCount() + 1);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    Park(routine, Time::timeAsDouble(), Time::frameCount() + 1);
}

void WaitUntil::await_suspend(Routine::Handle routine) noexcept {
    Park(routine, Time::timeAsDouble(), Time::frameCount() + 1);
    routine.promise().state->until = std::move(condition);
}

}  // namespace eq
