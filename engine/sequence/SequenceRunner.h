// Runs the timed sequences of one world: starts them, resumes those whose wait is over at the two
// moments of the frame that resume sequences, and ends them with their owner.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/sequence/Coroutine.h"

namespace engine {

class Component;
struct TimeState;

struct SequenceState {
    SequenceRunner* runner = nullptr;
    Component* owner = nullptr;
    ObjectRegistry::Id ownerId{};
    SequenceHandle id = 0;
    Coroutine root;
    std::coroutine_handle<> current;  // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;      // for timed waits, in the wait's clock
    int64_t waitFrame = 0;  // frame in which the wait began
    bool waitedInEndOfFrame = false;
    const std::function<bool()>* condition = nullptr;
    bool running = false;
    bool ended = false;  // stopped, failed or finished: never resumed again
};

class SequenceRunner {
public:
    explicit SequenceRunner(const TimeState& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait. Returns 0 when it ended without waiting.
    SequenceHandle Start(Component& owner, Coroutine sequence);
    void Stop(SequenceHandle handle);
    // Ends every sequence started by this component.
    void StopAll(const Component& owner);
    // Frame step 7: resumes sequences whose game-time, real-time, next-frame or condition wait is over.
    void ResumeWaiting();
    // Frame step 11: resumes sequences waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Ends and frees every sequence (world teardown).
    void Clear();

    size_t RunningCount() const;

    // Used by the awaiters.
    const TimeState& time() const { return time_; }
    bool inEndOfFramePass() const { return inEndOfFramePass_; }

private:
    bool IsReady(const SequenceState& s) const;
    void Resume(SequenceState& s);
    void RemoveEnded();

    const TimeState& time_;
    std::vector<std::unique_ptr<SequenceState>> states_;
    SequenceHandle nextId_ = 1;
    int passDepth_ = 0;
    bool inEndOfFramePass_ = false;
};

}  // namespace engine
