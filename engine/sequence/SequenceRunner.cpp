#include "engine/sequence/SequenceRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

SequenceRunner::~SequenceRunner() {
    Clear();
}

SequenceHandle SequenceRunner::Start(const Object& owner, Coroutine sequence) {
    if (sequence.done()) return 0;
    auto state = std::make_unique<SequenceState>();
    state->runner = this;
    state->owner = &owner;
    state->ownerId = owner.id();
    state->id = nextId_++;
    state->root = std::move(sequence);
    state->root.handle().promise().state = state.get();
    state->current = state->root.handle();
    SequenceState& s = *state;
    states_.push_back(std::move(state));
    Resume(s);
    if (s.ended) {
        RemoveEnded();
        return 0;
    }
    return s.id;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    for (auto& s : states_)
        if (s->id == handle) s->ended = true;
    RemoveEnded();
}

void SequenceRunner::StopAll(const Object& owner) {
    for (auto& s : states_)
        if (s->owner == &owner) s->ended = true;
    RemoveEnded();
}

bool SequenceRunner::IsReady(const SequenceState& s) const {
    // Every wait but the end-of-frame one lasts at least until the next frame.
    if (s.waitFrame >= time_.frameCount) return false;
    switch (s.wait) {
        case WaitKind::GameTime:
            return time_.time >= s.wakeAt;
        case WaitKind::RealTime:
            return time_.realtime >= s.wakeAt;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return (*s.condition)();
        case WaitKind::While:
            return !(*s.condition)();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void SequenceRunner::Resume(SequenceState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    ++passDepth_;
    s.current.resume();
    --passDepth_;
    s.running = false;
    if (s.root.done()) s.ended = true;
}

void SequenceRunner::ResumeWaiting() {
    ++passDepth_;
    // Sequences started during the pass are appended and first looked at next frame.
    for (size_t i = 0, n = states_.size(); i < n; ++i) {
        SequenceState& s = *states_[i];
        if (s.ended) continue;
        if (!ObjectRegistry::IsAlive(s.ownerId)) {
            s.ended = true;
            continue;
        }
        if (s.wait == WaitKind::Until || s.wait == WaitKind::While) {
            // A throwing condition ends its sequence like a throwing sequence would.
            bool ready = false;
            try {
                ready = IsReady(s);
            } catch (const std::exception& e) {
                Log::Error("Exception in the wait condition of a timed sequence of '" + NameOf(s.owner) +
                           "': " + e.what());
                s.ended = true;
                continue;
            }
            if (ready) Resume(s);
        } else if (IsReady(s)) {
            Resume(s);
        }
    }
    --passDepth_;
    RemoveEnded();
}

void SequenceRunner::ResumeEndOfFrame() {
    ++passDepth_;
    inEndOfFramePass_ = true;
    for (size_t i = 0, n = states_.size(); i < n; ++i) {
        SequenceState& s = *states_[i];
        if (s.ended || s.wait != WaitKind::EndOfFrame || !ObjectRegistry::IsAlive(s.ownerId)) continue;
        // A wait begun in this very pass is for the end of the next frame.
        if (s.waitFrame == time_.frameCount && s.waitedInEndOfFrame) continue;
        Resume(s);
    }
    inEndOfFramePass_ = false;
    --passDepth_;
    RemoveEnded();
}

void SequenceRunner::RemoveEnded() {
    // While a sequence runs its frame must not be destroyed; the outermost pass cleans up.
    if (passDepth_ > 0) return;
    auto ended = [](const std::unique_ptr<SequenceState>& s) { return s->ended && !s->running; };
    if (std::none_of(states_.begin(), states_.end(), ended)) return;
    // Destroying a frame can run code that starts or stops sequences; take the ended ones out first.
    // In a list of its own, kept for the next time; one started from inside this clean-up makes its own.
    std::vector<std::unique_ptr<SequenceState>> gone = std::exchange(spareGone_, {});
    for (auto& s : states_)
        if (ended(s)) gone.push_back(std::move(s));
    std::erase_if(states_, [](const std::unique_ptr<SequenceState>& s) { return !s; });
    gone.clear();
    if (gone.capacity() > spareGone_.capacity()) spareGone_ = std::move(gone);
}

void SequenceRunner::Clear() {
    for (auto& s : states_)
        s->ended = true;
    RemoveEnded();
}

std::string SequenceRunner::NameOf(const Object* owner) const {
    return owner ? ownerName_(*owner) : std::string("?");
}

size_t SequenceRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->ended; }));
}

}  // namespace engine
