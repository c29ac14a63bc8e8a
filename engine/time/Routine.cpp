/*
 * Passes control between a routine and the ones it awaits. Awaiting a child makes it the shared
 * nest's leaf and starts it at once; its end makes the caller the leaf again. Waits are only
 * recorded in the nest.
 */
#include "engine/time/Routine.h"

#include "engine/time/Clock.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.caller) {
        // Hand control back to the routine that awaited this one.
        promise.nest->leaf = promise.caller;
        return promise.caller;
    }
    // Without a caller this is the outermost routine, so the whole nest is done; the no-op handle
    // returns control to the resumer.
    if (promise.nest) promise.nest->finished = true;
    return std::noop_coroutine();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Seconds;
    // At game time 10.0, WaitSeconds{0.5f} gives 10.5; a time scale of 0 holds the wait.
    wait.until = nest->clock->Time() + static_cast<double>(w.seconds);
    return WaitAwaiter{nest, wait};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Frame;
    wait.afterFrame = nest->clock->FrameCount();
    return WaitAwaiter{nest, wait};
}

std::coroutine_handle<> NestedRoutineAwaiter::await_suspend(Routine::Handle callerHandle) noexcept {
    auto& childPromise = child.handle_.promise();
    childPromise.nest = callerHandle.promise().nest;
    childPromise.caller = callerHandle;
    childPromise.nest->leaf = child.handle_;
    return child.handle_;
}

void NestedRoutineAwaiter::await_resume() {
    // Rethrows the child's stored exception at the caller's co_await; an empty child has no
    // promise to read.
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

}  // namespace engine
