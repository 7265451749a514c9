// A copy of what an audio device mixed, passed from the device's thread to the main thread: a ring of
// stereo frames with one writer (the device) and one reader (the frame loop), without locks, so the
// device never waits and never allocates.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class AudioTap {
public:
    // Room for `frames` stereo frames at `sampleRate`; the reader must take them before more are mixed.
    AudioTap(int frames, int sampleRate);

    // Device thread: appends stereo frames mixed at `sampleRate`. What does not fit, or comes at another
    // rate than the tap's, is dropped and counted.
    void Push(const float* stereo, int frames, int sampleRate);
    void Push(const int16_t* stereo, int frames, int sampleRate);

    // Main thread: moves every frame pushed so far to the end of `out` (interleaved stereo).
    void Take(std::vector<float>& out);
    // Main thread: the frames dropped since the last call.
    int64_t TakeDropped();

private:
    // How many of `frames` fit; the rest count as dropped.
    int Room(int frames, int sampleRate);
    template <class Sample>
    void Append(const Sample* stereo, int frames, int sampleRate, float scale);

    std::vector<float> ring_;
    int sampleRate_;
    // Samples pushed and taken since the start; the ring's index is their remainder by its size.
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
    std::atomic<int64_t> dropped_{0};
};

}  // namespace engine
