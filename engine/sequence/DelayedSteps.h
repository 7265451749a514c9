// Steps that a component schedules to run a fixed time later, for scripts that would start a timed
// sequence every frame only to wait and then act: one long-lived sequence serves them all, since each
// sequence started takes its frame from the heap. A step runs in the sequence pass of the first later
// frame whose game time reaches its due time, exactly as a sequence awaiting WaitForSeconds would; steps
// due in one frame run in the order they were scheduled; and the pending ones end with the serving
// sequence (its owner destroyed or deactivated), as their own sequences would have.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/sequence/Coroutine.h"
#include "engine/time/Time.h"

namespace engine {

template <class Step>
class DelayedSteps {
public:
    DelayedSteps() = default;
    // A copied component (an instantiated template) starts with no step and no serving sequence.
    DelayedSteps(const DelayedSteps&) {}
    DelayedSteps& operator=(const DelayedSteps&) = delete;

    // Whether a serving sequence runs; if not, the owner starts one with Serve.
    bool serving() const { return serving_; }

    // The serving sequence for `owner` to start: calls run(step) for every due step, in order.
    template <class Run>
    Coroutine Serve(const Object& owner, const TimeState& time, Run run);

    // Runs `step` once `seconds` of game time have passed, as of `time`'s current frame.
    void Schedule(const TimeState& time, float seconds, Step step) {
        steps_.push_back({time.time + seconds, time.frameCount, false, std::move(step)});
    }

    bool empty() const { return steps_.empty(); }
    // Room for this many pending steps, so that the first long hold in play makes none.
    void Reserve(size_t count) { steps_.reserve(count); }

private:
    struct Entry {
        double wakeAt;
        int64_t frame;
        bool done;
        Step step;
    };
    static bool IsDue(const Entry& e, const TimeState& time) {
        return e.frame < time.frameCount && time.time >= e.wakeAt;
    }

    // Clears the steps when the serving sequence ends, unless its owner went first (and them with it).
    struct ServingGuard {
        DelayedSteps* steps;
        ObjectRegistry::Id owner;
        ~ServingGuard() {
            if (!ObjectRegistry::IsAlive(owner)) return;
            steps->steps_.clear();
            steps->serving_ = false;
        }
    };

    std::vector<Entry> steps_;  // kept, so that its room is made once
    bool serving_ = false;
};

template <class Step>
template <class Run>
Coroutine DelayedSteps<Step>::Serve(const Object& owner, const TimeState& time, Run run) {
    serving_ = true;
    const ServingGuard guard{this, owner.id()};
    const WaitUntil due{[this, &time] {
        for (const Entry& e : steps_)
            if (IsDue(e, time)) return true;
        return false;
    }};
    for (;;) {
        co_await due;
        // By index: a step may schedule another, which waits for a later frame.
        for (size_t i = 0, n = steps_.size(); i < n; ++i)
            if (IsDue(steps_[i], time)) {
                steps_[i].done = true;
                const Step step = steps_[i].step;
                run(step);
            }
        std::erase_if(steps_, [](const Entry& e) { return e.done; });
    }
}

}  // namespace engine
