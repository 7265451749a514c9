// What the ad stand-in shows on the screen, as panels for the UI renderer to draw over the game: each
// banner shown, a strip at its place, and over everything the full-screen ad on the screen, a plain ad
// card that tells its format, its placement and the seconds it has left, with its close button once the
// ad may be skipped. Where each goes is the stand-in's layout (sdk/ads/AdLayout.h), so that a tap lands
// where the button is drawn; this file only gives them their look.
#pragma once

#include <vector>

#include "app/desktop/UiRenderer.h"
#include "engine/math/Vector2.h"

namespace sdk {
class AdService;
}

namespace desktop {

std::vector<UiPanel> AdPanels(const sdk::AdService& ads, engine::Vector2 screenSize);

}  // namespace desktop
