// A multicast event: listeners are called in the order they were added. Listeners may add and remove
// listeners (themselves included) while the event is being invoked; Invoke never allocates.
#pragma once

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Names one listener of one event. Handles are unique across all events of the process, so a handle of
// another event, a removed one or the default one removes nothing.
struct EventHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    auto operator<=>(const EventHandle&) const = default;
};

namespace detail {
inline std::uint64_t NextEventHandleId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // Adds a listener after the present ones. One added during Invoke is first called by the next Invoke.
    // An empty listener is logged as an error and not added (the handle is not valid).
    EventHandle Add(Listener listener) {
        if (!listener) {
            Log::Error("Event: an empty listener is not added");
            return EventHandle{};
        }
        const EventHandle handle{detail::NextEventHandleId()};
        (invokeDepth_ > 0 ? added_ : slots_).push_back(Slot{handle.id, std::move(listener)});
        ++count_;
        return handle;
    }

    // Removes a listener; one removed during Invoke is not called after that. False when the handle names
    // no listener of this event.
    bool Remove(EventHandle handle) {
        if (!handle.IsValid()) return false;
        const auto matches = [&](const Slot& slot) { return slot.id == handle.id; };
        if (const auto it = std::find_if(added_.begin(), added_.end(), matches); it != added_.end()) {
            added_.erase(it);
            --count_;
            return true;
        }
        const auto it = std::find_if(slots_.begin(), slots_.end(), matches);
        if (it == slots_.end()) return false;
        --count_;
        if (invokeDepth_ > 0) {
            // The listener may be the one running; it is destroyed once the outermost Invoke ends.
            it->id = 0;
            hasRemoved_ = true;
        } else {
            slots_.erase(it);
        }
        return true;
    }

    // Calls every listener in the order added. Re-entrant: an Invoke from inside a listener calls the
    // listeners present when the outermost Invoke began, less those removed since. A listener must not
    // destroy the event it is called from.
    void Invoke(Args... args) {
        ++invokeDepth_;
        const DepthGuard guard{*this};
        // Adds during Invoke go to added_, so slots_ is not resized while its listeners run.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id != 0) slots_[i].listener(args...);
        }
    }

    // Removes every listener; during Invoke, none is called after that.
    void Clear() {
        added_.clear();
        count_ = 0;
        if (invokeDepth_ > 0) {
            for (Slot& slot : slots_)
                slot.id = 0;
            hasRemoved_ = true;
        } else {
            slots_.clear();
        }
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

private:
    struct Slot {
        std::uint64_t id;  // 0 once removed during Invoke
        Listener listener;
    };

    struct DepthGuard {
        Event& event;
        ~DepthGuard() {
            if (--event.invokeDepth_ == 0) event.Settle();
        }
    };

    // Applies the removals and adds held back while listeners ran.
    void Settle() {
        if (hasRemoved_) {
            std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
            hasRemoved_ = false;
        }
        for (Slot& slot : added_)
            slots_.push_back(std::move(slot));
        added_.clear();
    }

    std::vector<Slot> slots_;
    std::vector<Slot> added_;
    std::size_t count_ = 0;
    int invokeDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
