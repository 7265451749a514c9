/*
 * Computes where a full-screen ad's card and close button and a banner-like ad view go, in screen
 * pixels with y growing upward. Sizes are given in points, and one scale taken from the screen
 * height converts them.
 */
#include "sdk/ads/AdLayout.h"

#include <algorithm>

namespace sdk {
namespace {

// In points. The card keeps a margin from the screen's sides on narrow screens.
constexpr float kCardWidth = 460;
constexpr float kCardHeight = 600;
constexpr float kCardMargin = 24;
// Large enough for a thumb, as ad networks make theirs.
constexpr float kCloseSize = 64;
constexpr float kCloseMargin = 16;

// The lower bound of 1 keeps the scale above zero for a screen without height.
float ScaleOf(engine::Vector2 screenSize) {
    return std::max(screenSize.y, 1.0f) / kReferenceHeight;
}

}  // namespace

FullScreenAdLayout LayOutFullScreenAd(engine::Vector2 screenSize) {
    FullScreenAdLayout layout;
    layout.scale = ScaleOf(screenSize);
    const float s = layout.scale;
    layout.screen = {0, 0, screenSize.x, screenSize.y};
    // At scale 1 a screen 600 wide gets the full 460, one 400 wide gets 400 - 48 = 352, and one
    // under 48 gets 0 instead of a negative width.
    const float cardWidth = std::min(kCardWidth * s, std::max(0.0f, screenSize.x - 2 * kCardMargin * s));
    const float cardHeight = kCardHeight * s;
    layout.card = {(screenSize.x - cardWidth) / 2, (screenSize.y - cardHeight) / 2, cardWidth, cardHeight};
    const float close = kCloseSize * s;
    // Measured from the top right corner: at scale 1 on a screen 1000 wide, x is 1000 - 16 - 64 =
    // 920.
    layout.closeButton = {screenSize.x - kCloseMargin * s - close, screenSize.y - kCloseMargin * s - close,
                          close, close};
    return layout;
}

engine::Rect LayOutAdView(AdViewPosition position, float heightPoints, engine::Vector2 screenSize) {
    const float height = std::max(0.0f, heightPoints) * ScaleOf(screenSize);
    switch (position) {
        case AdViewPosition::TopCenter:
            return {0, screenSize.y - height, screenSize.x, height};
        case AdViewPosition::Centered:
            return {0, (screenSize.y - height) / 2, screenSize.x, height};
        case AdViewPosition::BottomCenter:
            break;
    }
    // BottomCenter lands here, as would a value outside the enum.
    return {0, 0, screenSize.x, height};
}

}  // namespace sdk
