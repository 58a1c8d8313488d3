#pragma once
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace eq {

struct RoutineState;

// A routine is a C++20 coroutine owned by a component: it runs until its first wait when started,
// then resumes in the frame's delayed-call step. It ends with its component (or its object going
// inactive). Inside one:
//     co_await WaitForSeconds{0.5f};   // scaled game time
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await OtherRoutine();         // runs the nested routine to its end
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames of ended routines wait in free lists by size for the next routine of that size, so
        // routines started in play reuse memory instead of asking the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another one runs it in place.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for; the scheduler checks it every frame.
struct RoutineState {
    std::coroutine_handle<> leaf;  // the innermost suspended routine, resumed next
    double resumeAt = 0;           // in scaled game time
    int resumeFrame = 0;
    std::function<bool()> until;
    bool finished = false;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eq
