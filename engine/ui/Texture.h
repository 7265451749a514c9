// Pixels made while the game runs (a downloaded picture, a video's current frame), for a RawImage to show.
// Only the main thread touches one; the renderer uploads it again whenever its version changes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint8_t> rgba) { Set(width, height, std::move(rgba)); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA, rows from the top: width * height * 4 bytes.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // Grows with every Set, so a reader can tell new pixels from the ones it has.
    uint64_t version() const { return version_; }

    // Replaces the pixels; `rgba` must hold width * height * 4 bytes.
    void Set(int width, int height, std::vector<uint8_t> rgba);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 0;
};

}  // namespace engine
