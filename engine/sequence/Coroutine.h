// Timed sequences written as C++20 coroutines. A function returning `Coroutine` may `co_await` any wait
// of Wait.h, `nullptr` (next frame) or another Coroutine (runs it to its end first). A sequence is run by
// a component (Component::StartCoroutine) and ends with it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/sequence/Wait.h"

namespace engine {

class SequenceRunner;
struct SequenceState;

// Identifies a running sequence for StopCoroutine; 0 is none.
using SequenceHandle = uint64_t;

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended sequence waits for, kept per running sequence (nested ones share their root's).
enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, While };

namespace detail {

// How an awaiter hands the thread to the next frame to run. The browser's build has no tail calls (its
// Asyncify cannot take them), so there the awaiter resumes that frame itself, one call deeper.
#ifdef __EMSCRIPTEN__
using Transfer = void;
inline void TransferTo(std::coroutine_handle<> next) {
    next.resume();
}
#else
using Transfer = std::coroutine_handle<>;
inline std::coroutine_handle<> TransferTo(std::coroutine_handle<> next) {
    return next;
}
#endif

// Records a wait in the sequence's state and suspends.
struct WaitAwaiter {
    SequenceState* state;
    WaitKind kind;
    double seconds;
    const std::function<bool()>* condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Runs a nested sequence to its end before the awaiting one goes on.
struct ChildAwaiter {
    SequenceState* state;
    Coroutine child;

    bool await_ready() const noexcept { return child.done(); }
    Transfer await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    Transfer await_suspend(std::coroutine_handle<Coroutine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Coroutine::promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    // Suspended until started, so that StartCoroutine decides when it runs.
    std::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Exceptions end the whole sequence and are logged, like any exception from a component.
    void unhandled_exception() noexcept;

    detail::WaitAwaiter await_transform(const WaitForSeconds& w) const {
        return {state, WaitKind::GameTime, w.seconds, nullptr};
    }
    detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& w) const {
        return {state, WaitKind::RealTime, w.seconds, nullptr};
    }
    detail::WaitAwaiter await_transform(const WaitForNextFrame&) const {
        return {state, WaitKind::NextFrame, 0, nullptr};
    }
    detail::WaitAwaiter await_transform(std::nullptr_t) const {
        return {state, WaitKind::NextFrame, 0, nullptr};
    }
    detail::WaitAwaiter await_transform(const WaitForEndOfFrame&) const {
        return {state, WaitKind::EndOfFrame, 0, nullptr};
    }
    // The wait object must outlive the wait: a temporary in the co_await expression or a cached one does.
    detail::WaitAwaiter await_transform(const WaitUntil& w) const {
        return {state, WaitKind::Until, 0, &w.condition};
    }
    detail::WaitAwaiter await_transform(const WaitWhile& w) const {
        return {state, WaitKind::While, 0, &w.condition};
    }
    detail::ChildAwaiter await_transform(Coroutine&& child) const { return {state, std::move(child)}; }
};

}  // namespace engine
