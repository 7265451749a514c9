// Makes the samples of deferred clips ahead of use on worker threads, so that a window's first frame does
// not wait for the synthesiser and its device has every sound ready soon after. Until a clip is made, the
// device's mix leaves it silent; the main thread's own first use of one waits for it.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipPreparer {
public:
    // Starts `workers` threads (at least one) that make the clips, longest first.
    ClipPreparer(std::vector<std::shared_ptr<const AudioClip>> clips, int workers);
    // Stops at the next clip boundary and joins: a clip being made is finished, the rest stay deferred.
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // Waits until every clip is made.
    void Wait();

private:
    void Work(const std::stop_token& stop);

    std::vector<std::shared_ptr<const AudioClip>> clips_;
    std::atomic<size_t> next_ = 0;
    std::vector<std::jthread> workers_;
};

}  // namespace engine
