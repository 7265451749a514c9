/*
 * Streams float audio to disk as 16-bit PCM WAV. The constructor opens the file and writes a
 * header for zero frames; each accepted block is then appended and the header rewritten with the
 * new total, so the file needs no closing step to be complete. Once ok_ is false, whether from
 * opening, size or a write error, later blocks are ignored.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kBytesPerSample = 2;
constexpr uint32_t kHeaderBytes = 44;
// The data chunk's size is a 32-bit field: about 6.7 hours of 44.1 kHz stereo.
constexpr int64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes;

// Emits the low byte first whatever the host's byte order, and moves the caller's pointer on.
void Put16(char*& at, uint16_t v) {
    *at++ = static_cast<char>(v & 0xff);
    *at++ = static_cast<char>(v >> 8);
}

void Put32(char*& at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v & 0xffff));
    Put16(at, static_cast<uint16_t>(v >> 16));
}

void PutTag(char*& at, const char (&tag)[5]) {
    at = std::copy(tag, tag + 4, at);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate) {
    ok_ = static_cast<bool>(out_);
    if (ok_) WriteHeader();
}

void WavWriter::WriteHeader() {
    const auto dataBytes = static_cast<uint32_t>(frames_ * kChannels * kBytesPerSample);
    std::array<char, kHeaderBytes> header{};
    char* at = header.data();
    PutTag(at, "RIFF");
    // Counts all that follows the first 8 bytes: 36 plus the data. The kMaxDataBytes limit keeps
    // this sum within 32 bits.
    Put32(at, kHeaderBytes - 8 + dataBytes);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, 16);
    Put16(at, 1);  // integer PCM
    Put16(at, kChannels);
    Put32(at, static_cast<uint32_t>(sampleRate_));
    Put32(at, static_cast<uint32_t>(sampleRate_ * kChannels * kBytesPerSample));
    Put16(at, kChannels * kBytesPerSample);
    Put16(at, 8 * kBytesPerSample);
    PutTag(at, "data");
    Put32(at, dataBytes);
    out_.seekp(0);
    out_.write(header.data(), header.size());
    // Back to the end, or the next block would overwrite the samples from byte 44 on.
    out_.seekp(0, std::ios::end);
}

void WavWriter::Write(std::span<const float> stereo) {
    if (!ok_ || stereo.empty()) return;
    // An incomplete last frame is dropped.
    const auto frames = static_cast<int64_t>(stereo.size() / kChannels);
    if ((frames_ + frames) * kChannels * kBytesPerSample > kMaxDataBytes) {
        Log::Error("Audio file " + path_ + ": longer than a WAV file can hold; the rest is not written");
        ok_ = false;
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(frames * kChannels * kBytesPerSample));
    char* at = bytes.data();
    // Full scale is symmetric: 1.0 gives 32767, -1.0 gives -32767, and louder input is clipped.
    for (size_t i = 0; i < static_cast<size_t>(frames * kChannels); ++i)
        Put16(at, static_cast<uint16_t>(
                      static_cast<int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f))));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += frames;
    WriteHeader();
    out_.flush();
    if (!out_) {
        Log::Error("Audio file " + path_ + ": cannot write to it; the rest is not written");
        ok_ = false;
    }
}

}  // namespace engine
