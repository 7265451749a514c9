// Writes what the mixer plays to a WAV file: 16-bit PCM, interleaved stereo. The header's sizes are
// brought up to date after every write, so a run that is stopped or killed still leaves a file that plays
// to its last written frame.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace engine {

class WavWriter {
public:
    static constexpr int kChannels = 2;

    // Creates (or empties) the file; ok() is false when it cannot be written.
    WavWriter(const std::string& path, int sampleRate);

    // Appends stereo frames (samples in [-1, 1], beyond is clamped). After a failed write, logged once,
    // nothing more is written and ok() is false.
    void Write(std::span<const float> stereo);

    bool ok() const { return ok_; }
    // Stereo frames written.
    int64_t frames() const { return frames_; }

private:
    void WriteHeader();

    std::string path_;
    std::ofstream out_;
    int sampleRate_;
    int64_t frames_ = 0;
    bool ok_ = false;
};

}  // namespace engine
