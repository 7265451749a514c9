// A sound held in memory: 16-bit PCM frames, mono or interleaved stereo, at a sample rate. A clip never
// changes once made; clips are shared by name through Assets (`Assets::Add<AudioClip>`), so scene data
// refers to them by name and a playing voice keeps its clip alive.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // `pcm` holds `channels` (1 or 2) interleaved channels; a trailing partial frame is dropped. The rate
    // must be positive.
    AudioClip(std::string name, std::vector<int16_t> pcm, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    // From samples in [-1, 1] (beyond is clamped), rounded to 16 bits.
    static AudioClip FromFloats(std::string name, std::span<const float> samples, int channels = 1,
                                int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames per channel.
    int samples() const { return static_cast<int>(pcm_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
    // The interleaved PCM.
    const std::vector<int16_t>& data() const { return pcm_; }

private:
    std::string name_;
    std::vector<int16_t> pcm_;
    int channels_;
    int sampleRate_;
};

}  // namespace engine
