#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), sampleRate_(sampleRate) {
    assert((channels == 1 || channels == 2) && sampleRate > 0);
    pcm_.resize(pcm_.size() - pcm_.size() % static_cast<size_t>(channels_));
}

AudioClip AudioClip::FromFloats(std::string name, std::span<const float> samples, int channels,
                                int sampleRate) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return AudioClip(std::move(name), std::move(pcm), channels, sampleRate);
}

}  // namespace engine
