// What the ad stand-in shows on the screen, as panels for the UI renderer to draw over the game: each
// banner shown, a strip at its place, and over everything the full-screen ad on the screen, a plain ad
// card that tells its format, its placement and the seconds it has left, with its close button once the
// ad may be skipped. Where each goes is the stand-in's layout (sdk/ads/AdLayout.h), so that a tap lands
// where the button is drawn; this file only gives them their look.
#pragma once

#include <vector>

#include "app/desktop/UiRenderer.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AdService.h"

namespace desktop {

// Kept from frame to frame: the panels are written over the last frame's, keeping their storage.
class AdPanels {
public:
    // The panels of the ads shown now on a screen of that size (pixels), in drawing order; valid until
    // the next call.
    const std::vector<UiPanel>& Of(const sdk::AdService& ads, engine::Vector2 screenSize);

private:
    std::vector<sdk::AdService::AdView> views_;
    std::vector<UiPanel> panels_;
};

}  // namespace desktop
