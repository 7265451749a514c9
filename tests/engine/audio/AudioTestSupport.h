// Measurements on clips and mixes shared by the audio tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

// A mono sine clip made in code, independent of the synthesiser.
inline std::shared_ptr<const AudioClip> SineClip(const std::string& name, float seconds, float hz = 441,
                                                 float amplitude = 0.5f,
                                                 int rate = AudioClip::kDefaultSampleRate) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return std::make_shared<const AudioClip>(AudioClip::FromFloats(name, s, 1, rate));
}

inline float Peak(std::span<const float> s) {
    float p = 0;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

inline float Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// A clip's samples as floats in [-1, 1].
inline std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> out;
    for (int16_t x : clip.data())
        out.push_back(static_cast<float>(x) / 32767.0f);
    return out;
}

// One channel of an interleaved stereo buffer.
inline std::vector<float> Channel(std::span<const float> stereo, int channel) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

}  // namespace engine::testing
