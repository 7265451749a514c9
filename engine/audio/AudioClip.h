// A sound held in memory: 16-bit PCM frames, mono or interleaved stereo, at a sample rate. A clip never
// changes once made; clips are shared by name through Assets (`Assets::Add<AudioClip>`), so scene data
// refers to them by name and a playing voice keeps its clip alive. A clip may be deferred: its length is
// known at once and its samples are made on first use (or by Prepare on a worker), so a run where
// nothing is heard never pays for them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // Makes a deferred clip's interleaved PCM.
    using Maker = std::function<std::vector<int16_t>()>;

    // `pcm` holds `channels` (1 or 2) interleaved channels; a trailing partial frame is dropped. The rate
    // must be positive.
    AudioClip(std::string name, std::vector<int16_t> pcm, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    // A deferred clip of `frames` frames: `make` runs once, on the first data() or Prepare, on whichever
    // thread asks first; what it returns is cut or padded with silence to `frames`.
    AudioClip(std::string name, int frames, Maker make, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    // From samples in [-1, 1] (beyond is clamped), rounded to 16 bits.
    static AudioClip FromFloats(std::string name, std::span<const float> samples, int channels = 1,
                                int sampleRate = kDefaultSampleRate);
    static std::vector<int16_t> ToPcm(std::span<const float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames per channel; known without the samples.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // The interleaved PCM, made first if the clip is deferred (other callers wait for it meanwhile).
    const std::vector<int16_t>& data() const;
    // Makes the samples now if they are not yet made.
    void Prepare() const { data(); }
    // Whether data() returns at once: an audio device's thread mixes only clips that are.
    bool ready() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }

private:
    struct Pending {
        std::once_flag once;
        Maker make;
        std::atomic<bool> done = false;
    };

    std::string name_;
    // Written once, inside the pending call_once, before `done` is set.
    mutable std::vector<int16_t> pcm_;
    int frames_;
    int channels_;
    int sampleRate_;
    std::unique_ptr<Pending> pending_;  // null for a clip made from its samples
};

}  // namespace engine
