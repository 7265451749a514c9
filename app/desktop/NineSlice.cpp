/*
 * Works out the pieces of a bordered sprite as pure arithmetic, without GL. Each axis is cut on
 * its own into four positions, on screen and in the atlas alike, and the grid of both axes gives
 * the pieces, bottom row first.
 */
#include "app/desktop/NineSlice.h"

#include <cmath>

namespace desktop {

using engine::Vector2;

SliceParts NineSlice(const engine::Rect& screen, const engine::Rect& uv, Vector2 spriteSize,
                     const SpriteBorder& border, Vector2 pixelsPerUnit) {
    SliceParts parts;
    // The size test also guards the divisions by the sprite's size below.
    if (border.empty() || spriteSize.x <= 0 || spriteSize.y <= 0) {
        parts.push_back({screen, uv});
        return parts;
    }
    // The cuts along one axis: positions on screen and in the atlas, from the low edge to the high.
    struct Cuts {
        float screen[4];
        float uv[4];
    };
    const auto cut = [](float start, float length, float uvStart, float uvLength, float low, float high,
                        float natural, float scale) {
        // A mirrored axis may have a negative scale; a border's thickness takes its magnitude.
        float lowPx = low * std::abs(scale), highPx = high * std::abs(scale);
        // Borders of 10 and 30 pixels in a length of 20 are halved to 5 and 15, leaving no middle.
        if (lowPx + highPx > length && lowPx + highPx > 0) {
            const float shrink = length / (lowPx + highPx);
            lowPx *= shrink;
            highPx *= shrink;
        }
        // The atlas cuts use the unshrunk border, so a squeezed corner still shows its whole
        // picture.
        return Cuts{{start, start + lowPx, start + length - highPx, start + length},
                    {uvStart, uvStart + uvLength * low / natural, uvStart + uvLength * (1 - high / natural),
                     uvStart + uvLength}};
    };
    const Cuts xs =
        cut(screen.x, screen.width, uv.x, uv.width, border.left, border.right, spriteSize.x, pixelsPerUnit.x);
    const Cuts ys = cut(screen.y, screen.height, uv.y, uv.height, border.bottom, border.top, spriteSize.y,
                        pixelsPerUnit.y);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const float w = xs.screen[column + 1] - xs.screen[column];
            const float h = ys.screen[row + 1] - ys.screen[row];
            if (w <= 0 || h <= 0) continue;
            parts.push_back({{xs.screen[column], ys.screen[row], w, h},
                             {xs.uv[column], ys.uv[row], xs.uv[column + 1] - xs.uv[column],
                              ys.uv[row + 1] - ys.uv[row]}});
        }
    return parts;
}

}  // namespace desktop
