// Runs the timed sequences of one world: starts them, resumes those whose wait is over at the two
// moments of the frame that resume sequences, and ends them with their owner. An owner is any object
// (the scene's components are); the runner asks its world for an owner's name only to log a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/sequence/Coroutine.h"

namespace engine {

struct TimeState;

struct SequenceState {
    SequenceRunner* runner = nullptr;
    const Object* owner = nullptr;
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
    // How an owner is named in the log.
    using OwnerName = std::function<std::string(const Object& owner)>;

    SequenceRunner(const TimeState& time, OwnerName ownerName)
        : time_(time), ownerName_(std::move(ownerName)) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait. Returns 0 when it ended without waiting.
    SequenceHandle Start(const Object& owner, Coroutine sequence);
    void Stop(SequenceHandle handle);
    // Ends every sequence started by this owner.
    void StopAll(const Object& owner);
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
    // The owner's name for a log line; "?" without an owner.
    std::string NameOf(const Object* owner) const;

private:
    bool IsReady(const SequenceState& s) const;
    void Resume(SequenceState& s);
    void RemoveEnded();

    const TimeState& time_;
    OwnerName ownerName_;
    std::vector<std::unique_ptr<SequenceState>> states_;
    std::vector<std::unique_ptr<SequenceState>> spareGone_;  // RemoveEnded's list, empty between calls
    SequenceHandle nextId_ = 1;
    int passDepth_ = 0;
    bool inEndOfFramePass_ = false;
};

}  // namespace engine
