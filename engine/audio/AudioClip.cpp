/*
 * Builds 16-bit clips either from samples at hand or from a maker that runs at the first request
 * for data. Both ways end with exactly frames_ times channels_ samples, the length that readers
 * index by. The pending record stays for the clip's lifetime, so its once flag can be tested from
 * several threads.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)),
      pcm_(std::move(pcm)),
      frames_(static_cast<int>(pcm_.size()) / channels),
      channels_(channels),
      sampleRate_(sampleRate) {
    assert((channels == 1 || channels == 2) && sampleRate > 0);
    // Five samples in stereo give two frames, so the fifth is cut here.
    pcm_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int frames, Maker make, int channels, int sampleRate)
    : name_(std::move(name)),
      frames_(std::max(frames, 0)),
      channels_(channels),
      sampleRate_(sampleRate),
      pending_(std::make_unique<Pending>()) {
    assert((channels == 1 || channels == 2) && sampleRate > 0 && make);
    pending_->make = std::move(make);
}

const std::vector<int16_t>& AudioClip::data() const {
    if (pending_)
        std::call_once(pending_->once, [this] {
            pcm_ = pending_->make();
            pcm_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
            pending_->make = nullptr;  // what it captured (a recipe) is no longer needed
            // Set last: a thread that sees it through ready() also sees the finished pcm_.
            pending_->done.store(true, std::memory_order_release);
        });
    return pcm_;
}

std::vector<int16_t> AudioClip::ToPcm(std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    // Rounds halves away from zero: 0.5 becomes 16383.5 and then 16384, while -1 becomes -32767.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

AudioClip AudioClip::FromFloats(std::string name, std::span<const float> samples, int channels,
                                int sampleRate) {
    return AudioClip(std::move(name), ToPcm(samples), channels, sampleRate);
}

}  // namespace engine
