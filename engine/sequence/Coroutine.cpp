/*
 * Moves control between the nested coroutines of one sequence. A wait leaves its resume point and
 * terms in the shared SequenceState for the runner to test, a child is entered directly, and a
 * finished coroutine hands back to the one awaiting it.
 */
#include "engine/sequence/Coroutine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/time/Time.h"

namespace engine::detail {

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
    const TimeState& t = state->runner->time();
    state->current = h;
    state->wait = kind;
    state->condition = condition;
    state->waitFrame = t.frameCount;
    state->waitedInEndOfFrame = state->runner->inEndOfFramePass();
    // At game time 12, a wait of 1.5 seconds is due at 13.5.
    if (kind == WaitKind::GameTime) state->wakeAt = t.time + seconds;
    if (kind == WaitKind::RealTime) state->wakeAt = t.realtime + seconds;
}

// Neither awaiter touches itself after the transfer: the frame that holds it may be gone by then.
Transfer ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& promise = child.handle().promise();
    // The child's own waits record into this state, so it must be set before the child first runs.
    promise.state = state;
    promise.continuation = parent;
    return TransferTo(child.handle());
}

Transfer FinalAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) noexcept {
    auto& promise = h.promise();
    // A root has no continuation; a child that threw has set ended, so its parent stays suspended.
    if (promise.continuation && promise.state && !promise.state->ended) {
        promise.state->current = promise.continuation;
        return TransferTo(promise.continuation);
    }
    return TransferTo(std::noop_coroutine());
}

}  // namespace engine::detail

namespace engine {

void Coroutine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to reach its message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string owner = state ? state->runner->NameOf(state->owner) : std::string("?");
    Log::Error("Exception in a timed sequence of '" + owner + "': " + what);
    if (state) state->ended = true;
}

}  // namespace engine
