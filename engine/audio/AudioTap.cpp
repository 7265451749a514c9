/*
 * Carries mixed samples from the device's thread to the main thread. Push turns either sample
 * format into floats through Append, which asks Room how many frames fit, writes them and then
 * publishes the new count; Take copies up to that count and then frees the space.
 */
#include "engine/audio/AudioTap.h"

#include <algorithm>

namespace engine {

AudioTap::AudioTap(int frames, int sampleRate)
    : ring_(2 * static_cast<size_t>(std::max(frames, 1))), sampleRate_(sampleRate) {}

int AudioTap::Room(int frames, int sampleRate) {
    if (sampleRate != sampleRate_) {
        dropped_.fetch_add(frames, std::memory_order_relaxed);
        return 0;
    }
    // With a ring of 8 samples, 10 written and 4 read, 6 are in use and one frame fits; a push of
    // 3 frames stores 1 and counts 2 as dropped.
    const size_t used = written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
    const int fits = std::min(frames, static_cast<int>((ring_.size() - used) / 2));
    if (fits < frames) dropped_.fetch_add(frames - fits, std::memory_order_relaxed);
    return fits;
}

template <class Sample>
void AudioTap::Append(const Sample* stereo, int frames, int sampleRate, float scale) {
    if (!stereo || frames <= 0) return;
    const size_t samples = 2 * static_cast<size_t>(Room(frames, sampleRate));
    const size_t at = written_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < samples; ++i)
        ring_[(at + i) % ring_.size()] = static_cast<float>(stereo[i]) * scale;
    // Stored after the samples, with release order, so a reader that sees the new count also sees
    // the data.
    written_.store(at + samples, std::memory_order_release);
}

void AudioTap::Push(const float* stereo, int frames, int sampleRate) {
    Append(stereo, frames, sampleRate, 1.0f);
}

void AudioTap::Push(const int16_t* stereo, int frames, int sampleRate) {
    Append(stereo, frames, sampleRate, 1.0f / 32767.0f);
}

void AudioTap::Take(std::vector<float>& out) {
    const size_t end = written_.load(std::memory_order_acquire);
    size_t at = read_.load(std::memory_order_relaxed);
    for (; at != end; ++at)
        out.push_back(ring_[at % ring_.size()]);
    read_.store(at, std::memory_order_release);
}

int64_t AudioTap::TakeDropped() {
    return dropped_.exchange(0, std::memory_order_relaxed);
}

}  // namespace engine
