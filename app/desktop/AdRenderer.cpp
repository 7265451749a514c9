/*
 * Turns the ad service's current state into a flat list of UI panels: a strip with a centred card
 * for each visible banner, then the full-screen card when an ad is showing. AdPanels::Of passes
 * one PanelWriter through AddBanner and AddFullScreenAd, so the order of their calls is the
 * drawing order. Places come from the sdk's layout functions, and the sizes inside them are
 * multiplied by the scale of that layout. The writer fills the list kept from the last frame and
 * trims it to length when it is destroyed.
 */
#include "app/desktop/AdRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "sdk/ads/AdLayout.h"
#include "sdk/ads/AdService.h"

namespace desktop {
namespace {

const engine::Color kScreenColor{0.07f, 0.08f, 0.12f, 1};
const engine::Color kDarkText{0.16f, 0.18f, 0.26f, 1};
const engine::Color kQuietText{0.42f, 0.45f, 0.55f, 1};
const engine::Color kCountdownColor{0.96f, 0.56f, 0.18f, 1};
const engine::Color kBannerCardColor{0.93f, 0.94f, 0.96f, 1};

// The panels of a frame written over the last frame's, so that their texts keep their storage.
class PanelWriter {
public:
    explicit PanelWriter(std::vector<UiPanel>& out) : out_(out) {}
    PanelWriter(const PanelWriter&) = delete;
    PanelWriter& operator=(const PanelWriter&) = delete;
    // Drops what is left of a longer last frame: with 9 old panels and 2 written now, the list
    // shrinks to 2. The list has its right length only once the writer is gone.
    ~PanelWriter() { out_.resize(count_); }

    // Takes the next old panel, or appends one, and resets the text fields too, because a reused
    // panel still holds last frame's. Set the text on the returned reference before the next Box,
    // which may grow the vector and move the panels.
    UiPanel& Box(const engine::Rect& rect, engine::Color color, std::string_view sprite = {},
                 float scale = 1) {
        if (count_ == out_.size()) out_.emplace_back();
        UiPanel& panel = out_[count_++];
        panel.rect = rect;
        panel.color = color;
        panel.sprite.assign(sprite);
        panel.scale = scale;
        panel.text.clear();
        panel.fontSize = 0;
        panel.textColor = {1, 1, 1, 1};
        return panel;
    }

private:
    std::vector<UiPanel>& out_;
    size_t count_ = 0;
};

const char* FormatLabel(sdk::AdFormat format) {
    switch (format) {
        case sdk::AdFormat::Rewarded:
            return "Rewarded video";
        case sdk::AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case sdk::AdFormat::Interstitial:
            return "Interstitial";
        case sdk::AdFormat::Banner:
        case sdk::AdFormat::MRec:
            break;
    }
    return sdk::ToString(format);
}

// A line of text across the card, `top` points below the card's top edge.
void Line(PanelWriter& out, const sdk::FullScreenAdLayout& layout, float top, float height,
          std::string_view text, float fontSize, engine::Color color) {
    const engine::Rect& card = layout.card;
    const float s = layout.scale;
    // y grows upwards, so the offset is taken down from the card's top edge. With top 48, height
    // 32 and scale 2 the line lies from 96 to 160 pixels below that edge. The box itself is
    // transparent, so only the text shows.
    UiPanel& line = out.Box({card.x, card.yMax() - (top + height) * s, card.width, height * s}, {0, 0, 0, 0});
    line.text.assign(text);
    line.fontSize = fontSize * s;
    line.textColor = color;
}

void AddBanner(const sdk::AdService::AdView& view, engine::Vector2 screenSize, PanelWriter& out) {
    const engine::Rect strip = sdk::LayOutAdView(view.position, view.height, screenSize);
    if (strip.height <= 0) return;
    // Pixels for each unit of the view's height: a 50-unit banner laid out 150 pixels high gives
    // 3, so the inset is 24 pixels and the card at most 1080 wide.
    const float s = strip.height / view.height;
    out.Box(strip, view.background);
    const float inset = 8 * s;
    const float width = std::min(strip.width - 2 * inset, 360 * s);
    UiPanel& card =
        out.Box({strip.x + (strip.width - width) / 2, strip.y + inset, width, strip.height - 2 * inset},
                kBannerCardColor, "RoundRect", s * 0.5f);
    card.text.assign("AD \u00b7 ").append(sdk::ToString(view.format));
    // The text follows the card's height but stops growing at 30 units, so that a tall format does
    // not get giant letters.
    card.fontSize = std::min(card.rect.height * 0.42f, 30 * s);
    card.textColor = kDarkText;
}

void AddFullScreenAd(const sdk::AdService::ShowingAd& ad, engine::Vector2 screenSize, PanelWriter& out) {
    const sdk::FullScreenAdLayout layout = sdk::LayOutFullScreenAd(screenSize);
    const float s = layout.scale;
    // Painted first, as it has to cover the banners already in the list.
    out.Box(layout.screen, kScreenColor);
    out.Box(layout.card, {1, 1, 1, 1}, "Panel", s);
    Line(out, layout, 48, 32, "ADVERTISEMENT", 24, kQuietText);
    Line(out, layout, 88, 56, FormatLabel(ad.format), 42, kDarkText);
    Line(out, layout, 148, 36, ad.placement, 24, kQuietText);

    // The ring is 200 units across, and its centre lies 20 units below the card's.
    const float ring = 200 * s;
    const engine::Vector2 centre = layout.card.center();
    UiPanel& countdown =
        out.Box({centre.x - ring / 2, centre.y - ring / 2 - 20 * s, ring, ring}, kCountdownColor, "Circle");
    char seconds[16];
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
    // keeps a rounding error such as 5.0000001 from reading 6.
    std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(ad.secondsLeft - 1e-6)));
    countdown.text.assign(seconds);
    countdown.fontSize = 96 * s;

    const bool rewarded = sdk::IsRewarded(ad.format);
    Line(out, layout, 500, 36, rewarded ? "The reward comes at the end" : "The game goes on at the end", 24,
         kQuietText);
    if (ad.closable) out.Box(layout.closeButton, {1, 1, 1, 1}, "IconClose");
}

}  // namespace

const std::vector<UiPanel>& AdPanels::Of(const sdk::AdService& ads, engine::Vector2 screenSize) {
    PanelWriter writer(panels_);
    ads.VisibleAdViews(views_);
    for (const sdk::AdService::AdView& view : views_)
        AddBanner(view, screenSize, writer);
    if (const std::optional<sdk::AdService::ShowingAd> ad = ads.Showing())
        AddFullScreenAd(*ad, screenSize, writer);
    // Returned by reference, so the caller sees the list after the writer's destructor has trimmed
    // it; a copy would be made before that.
    return panels_;
}

}  // namespace desktop
