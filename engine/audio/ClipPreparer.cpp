#include "engine/audio/ClipPreparer.h"

#include <algorithm>

namespace engine {

ClipPreparer::ClipPreparer(std::vector<std::shared_ptr<const AudioClip>> clips, int workers)
    : clips_(std::move(clips)) {
    std::erase_if(clips_, [](const auto& clip) { return !clip || clip->ready(); });
    // The long music loops first: started last, one of them would finish alone long after the rest.
    std::ranges::stable_sort(clips_, std::greater{}, [](const auto& clip) { return clip->samples(); });
    const int count = std::clamp(workers, 1, std::max(1, static_cast<int>(clips_.size())));
    workers_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        workers_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

ClipPreparer::~ClipPreparer() {
    for (auto& worker : workers_)
        worker.request_stop();
    // The jthreads join as they are destroyed, before the clips they read.
    workers_.clear();
}

void ClipPreparer::Wait() {
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

void ClipPreparer::Work(const std::stop_token& stop) {
    for (size_t i = next_++; i < clips_.size() && !stop.stop_requested(); i = next_++)
        clips_[i]->Prepare();
}

}  // namespace engine
