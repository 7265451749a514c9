#include "app/desktop/AdRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sdk/ads/AdLayout.h"
#include "sdk/ads/AdService.h"

namespace desktop {
namespace {

const engine::Color kScreenColor{0.07f, 0.08f, 0.12f, 1};
const engine::Color kDarkText{0.16f, 0.18f, 0.26f, 1};
const engine::Color kQuietText{0.42f, 0.45f, 0.55f, 1};
const engine::Color kCountdownColor{0.96f, 0.56f, 0.18f, 1};
const engine::Color kBannerCardColor{0.93f, 0.94f, 0.96f, 1};

UiPanel Box(const engine::Rect& rect, engine::Color color, std::string sprite = {}, float scale = 1) {
    UiPanel panel;
    panel.rect = rect;
    panel.color = color;
    panel.sprite = std::move(sprite);
    panel.scale = scale;
    return panel;
}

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
UiPanel Line(const sdk::FullScreenAdLayout& layout, float top, float height, std::string text, float fontSize,
             engine::Color color) {
    const engine::Rect& card = layout.card;
    const float s = layout.scale;
    UiPanel line = Box({card.x, card.yMax() - (top + height) * s, card.width, height * s}, {0, 0, 0, 0});
    line.text = std::move(text);
    line.fontSize = fontSize * s;
    line.textColor = color;
    return line;
}

void AddBanner(const sdk::AdService::AdView& view, engine::Vector2 screenSize, std::vector<UiPanel>& out) {
    const engine::Rect strip = sdk::LayOutAdView(view.position, view.height, screenSize);
    if (strip.height <= 0) return;
    const float s = strip.height / view.height;
    out.push_back(Box(strip, view.background));
    const float inset = 8 * s;
    const float width = std::min(strip.width - 2 * inset, 360 * s);
    UiPanel card =
        Box({strip.x + (strip.width - width) / 2, strip.y + inset, width, strip.height - 2 * inset},
            kBannerCardColor, "RoundRect", s * 0.5f);
    card.text = std::string("AD \u00b7 ") + sdk::ToString(view.format);
    card.fontSize = std::min(card.rect.height * 0.42f, 30 * s);
    card.textColor = kDarkText;
    out.push_back(std::move(card));
}

void AddFullScreenAd(const sdk::AdService::ShowingAd& ad, engine::Vector2 screenSize,
                     std::vector<UiPanel>& out) {
    const sdk::FullScreenAdLayout layout = sdk::LayOutFullScreenAd(screenSize);
    const float s = layout.scale;
    out.push_back(Box(layout.screen, kScreenColor));
    out.push_back(Box(layout.card, {1, 1, 1, 1}, "Panel", s));
    out.push_back(Line(layout, 48, 32, "ADVERTISEMENT", 24, kQuietText));
    out.push_back(Line(layout, 88, 56, FormatLabel(ad.format), 42, kDarkText));
    out.push_back(Line(layout, 148, 36, ad.placement, 24, kQuietText));

    const float ring = 200 * s;
    const engine::Vector2 centre = layout.card.center();
    UiPanel countdown =
        Box({centre.x - ring / 2, centre.y - ring / 2 - 20 * s, ring, ring}, kCountdownColor, "Circle");
    countdown.text = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft - 1e-6)));
    countdown.fontSize = 96 * s;
    out.push_back(std::move(countdown));

    const bool rewarded = sdk::IsRewarded(ad.format);
    out.push_back(Line(layout, 500, 36,
                       rewarded ? "The reward comes at the end" : "The game goes on at the end", 24,
                       kQuietText));
    if (ad.closable) out.push_back(Box(layout.closeButton, {1, 1, 1, 1}, "IconClose"));
}

}  // namespace

std::vector<UiPanel> AdPanels(const sdk::AdService& ads, engine::Vector2 screenSize) {
    std::vector<UiPanel> panels;
    for (const sdk::AdService::AdView& view : ads.VisibleAdViews())
        AddBanner(view, screenSize, panels);
    if (const std::optional<sdk::AdService::ShowingAd> ad = ads.Showing())
        AddFullScreenAd(*ad, screenSize, panels);
    return panels;
}

}  // namespace desktop
