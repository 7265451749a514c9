/*
 * Swaps in a whole new picture by moving its buffer, counting the version up even for equal
 * pixels.
 */
#include "engine/ui/Texture.h"

#include <cassert>

namespace engine {

void Texture::Set(int width, int height, std::vector<uint8_t> rgba) {
    assert(width >= 0 && height >= 0 && rgba.size() == static_cast<size_t>(width) * height * 4);
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

}  // namespace engine
