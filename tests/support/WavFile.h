// Reads back the WAV files the program writes (16-bit PCM), strictly: anything else is an empty result.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

struct WavFile {
    // Stays 0 unless the header passes the checks in ReadWav, which is what ok() goes by.
    int channels = 0;
    int sampleRate = 0;
    uint32_t riffSize = 0;       // as the header says
    uint32_t dataSize = 0;       // as the header says
    std::vector<float> samples;  // interleaved, in [-1, 1]
    bool ok() const { return channels > 0; }
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

inline WavFile ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    // Little-endian whatever the machine: the bytes 0x44 0xAC give 0xAC44, 44100.
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
    const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    const auto tag = [&](size_t at, const char* t) { return std::memcmp(&b[at], t, 4) == 0; };
    WavFile wav;
    // The size test comes first so that the fixed offsets below 44 can be read. The data chunk
    // must follow the format chunk directly, so a file with another chunk between them is refused.
    if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || u16(20) != 1 ||
        u16(34) != 16 || !tag(36, "data"))
        return wav;
    wav.riffSize = u32(4);
    wav.dataSize = u32(40);
    // Reads to the end of the file, not to `dataSize`, so a test can compare the two. The cast
    // restores the sign: 0x8001 is -32767, hence -1.
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        wav.samples.push_back(static_cast<float>(static_cast<int16_t>(u16(at))) / 32767.0f);
    wav.channels = static_cast<int>(u16(22));
    wav.sampleRate = static_cast<int>(u32(24));
    return wav;
}

}  // namespace engine::testing
