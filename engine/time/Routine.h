#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Clock;

// Awaitables of a step sequence: `co_await WaitSeconds{0.2f};` waits game time,
// `co_await NextFrame{};` waits for the next frame's step-sequence phase.
struct WaitSeconds {
    float seconds = 0;
};
struct NextFrame {};

// What the innermost running routine of a nest is waiting for.
struct RoutineWait {
    enum class Kind { Nothing, Frame, Seconds };
    Kind kind = Kind::Nothing;
    double until = 0;             // game time, for Seconds
    std::int64_t afterFrame = 0;  // frame count at the wait, for Frame
};

// State shared by a routine and the routines it awaits.
struct RoutineNest {
    const Clock* clock = nullptr;
    std::coroutine_handle<> leaf;  // the routine to resume next
    RoutineWait wait;
    bool finished = false;
};

struct NestedRoutineAwaiter;

// A resumable step sequence written as a C++20 coroutine returning Routine.
// It starts when handed to Component::StartRoutine and may co_await another
// Routine, which then runs to its end before the caller goes on.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineNest* nest = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            RoutineNest* nest;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept {
                nest->wait = wait;
                nest->leaf = h;
            }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(NextFrame);

        NestedRoutineAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle RawHandle() const { return handle_; }

private:
    friend struct NestedRoutineAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Runs an awaited routine to its end inside the routine that awaits it.
struct NestedRoutineAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle callerHandle) noexcept;
    void await_resume();
};

inline NestedRoutineAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return NestedRoutineAwaiter{std::move(child)};
}

}  // namespace engine
