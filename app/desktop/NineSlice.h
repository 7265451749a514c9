// 9-slice drawing: a sprite with a border cut into pieces so that its corners keep their size at any size
// on screen, its edges stretch along one axis and its middle along both.
#pragma once

#include <array>
#include <cstddef>

#include "app/desktop/SpriteAtlas.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace desktop {

// One piece of a 9-slice drawing: where it goes on screen and which part of the atlas it shows.
struct SlicePart {
    engine::Rect screen;
    engine::Rect uv;
};

// Up to nine pieces, held in place: the UI cuts its sliced images every frame.
class SliceParts {
public:
    size_t size() const { return count_; }
    const SlicePart& operator[](size_t i) const { return parts_[i]; }
    const SlicePart* begin() const { return parts_.data(); }
    const SlicePart* end() const { return parts_.data() + count_; }
    void push_back(const SlicePart& part) { parts_[count_++] = part; }

private:
    std::array<SlicePart, 9> parts_{};
    size_t count_ = 0;
};

// Cuts a sprite drawn over `screen` into up to nine pieces: the corners keep the border's size times
// `pixelsPerUnit` (screen pixels per sprite pixel on each axis), the edges stretch along one axis and
// the middle along both. When the rectangle is smaller than two borders on an axis, both borders of
// that axis shrink in proportion so they meet. Pieces of zero size are left out; no border gives the
// whole rectangle as one piece.
SliceParts NineSlice(const engine::Rect& screen, const engine::Rect& uv, engine::Vector2 spriteSize,
                     const SpriteBorder& border, engine::Vector2 pixelsPerUnit);

}  // namespace desktop
