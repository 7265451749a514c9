// Where the stand-in's ads sit on a screen, in screen pixels (origin bottom left), for the renderer that
// draws them and for the taps they take. Ads are laid out in points of a screen kReferenceHeight points
// tall, as a phone lays them out in density-independent pixels, so they grow with the screen's height as
// the game's canvas does.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

inline constexpr float kReferenceHeight = 960;

// A full-screen ad covers the whole screen: its creative is a card in the middle, and its close button
// sits in the top right corner of the screen.
struct FullScreenAdLayout {
    float scale = 1;  // screen pixels per point
    engine::Rect screen;
    engine::Rect card;
    engine::Rect closeButton;
};
FullScreenAdLayout LayOutFullScreenAd(engine::Vector2 screenSize);

// An ad view (a banner) is a strip the screen's width and `heightPoints` high, at its position.
engine::Rect LayOutAdView(AdViewPosition position, float heightPoints, engine::Vector2 screenSize);

}  // namespace sdk
