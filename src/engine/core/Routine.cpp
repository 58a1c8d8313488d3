#include "engine/core/Routine.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eq {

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
