// What the window draws of the ad stand-in: the banner's strip at the bottom, and over everything a
// full-screen ad's card with its format, placement and countdown, and its close button once it may be
// skipped, where a tap on it lands. One list serves every call, as in the window: each frame's panels are
// written over the last's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/AdRenderer.h"
#include "sdk/ads/AdLayout.h"
#include "sdk/ads/AdService.h"
#include "support/WorldFixture.h"

namespace desktop {
namespace {

constexpr double kStep = 0.125;
const engine::Vector2 kScreen{1080, 1920};  // twice the reference: points are two pixels

class AdRendererTest : public engine::testing::WorldTest {
protected:
    AdRendererTest() {
        std::string error;
        ads.SetSettings(*sdk::AdSettings::Parse("latency=0", error));
        ads.Initialize("key");
        Frames(1, kStep);
    }

    const std::vector<UiPanel>& Panels() const { return panels.Of(ads, kScreen); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const UiPanel& panel : Panels())
            if (!panel.text.empty()) texts.push_back(panel.text);
        return texts;
    }
    bool Has(const std::string& text) const {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    const UiPanel* Sprite(const std::string& name) const {
        for (const UiPanel& panel : Panels())
            if (panel.sprite == name) return &panel;
        return nullptr;
    }

    sdk::AdService& ads = world.Get<sdk::AdService>();
    mutable AdPanels panels;
};

TEST_F(AdRendererTest, TheBannerIsAStripOfItsHeightAtTheBottom) {
    EXPECT_TRUE(Panels().empty());
    ads.CreateAdView(sdk::AdFormat::Banner, "banner", sdk::AdViewPosition::BottomCenter);
    ads.SetAdViewBackgroundColor("banner", engine::Color::black());
    ads.SetAdViewHeight("banner", 84);
    ads.ShowAdView("banner");
    Frames(1, kStep);
    const std::vector<UiPanel> drawn = Panels();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].rect, engine::Rect(0, 0, 1080, 168));
    EXPECT_EQ(drawn[0].color, engine::Color::black());
    EXPECT_TRUE(Has("AD \u00b7 banner"));
    for (const UiPanel& panel : drawn) {
        EXPECT_GE(panel.rect.y, 0);
        EXPECT_LE(panel.rect.yMax(), 168) << panel.text;
    }
    ads.HideAdView("banner");
    EXPECT_TRUE(Panels().empty());
}

TEST_F(AdRendererTest, AFullScreenAdCoversTheScreenWithItsCardAndItsCloseButtonOnceSkippable) {
    ads.Load(sdk::AdFormat::Rewarded, "video");
    Frames(1, kStep);
    ads.Show("video", "video_reward_revive");
    Frames(1, kStep);
    const std::vector<UiPanel> drawn = Panels();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].rect, engine::Rect(0, 0, kScreen.x, kScreen.y));
    EXPECT_EQ(drawn[0].color.a, 1) << "nothing of the game shows through";
    EXPECT_TRUE(Has("Rewarded video"));
    EXPECT_TRUE(Has("video_reward_revive"));
    EXPECT_TRUE(Has("15"));
    EXPECT_EQ(Sprite("IconClose"), nullptr);

    Frames(static_cast<int>(sdk::AdService::kSkipAfterSeconds / kStep), kStep);
    EXPECT_TRUE(Has("13"));
    const UiPanel* close = Sprite("IconClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->rect, sdk::LayOutFullScreenAd(kScreen).closeButton);
    EXPECT_TRUE(ads.Tap(close->rect.center(), kScreen));
    Frames(1, kStep);
    EXPECT_TRUE(Panels().empty());
}

// The list a frame writes over the last one's holds what a fresh list would: the banner's text leaves
// nothing on the full-screen ad's panels that take its place, and a shorter list loses the rest.
TEST_F(AdRendererTest, PanelsWrittenOverTheLastFramesAreThoseOfAFreshList) {
    const auto expectAsFresh = [&] {
        const std::vector<UiPanel>& reused = Panels();
        AdPanels anew;
        const std::vector<UiPanel>& expected = anew.Of(ads, kScreen);
        ASSERT_EQ(reused.size(), expected.size());
        for (size_t i = 0; i < reused.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reused[i].rect, expected[i].rect);
            EXPECT_EQ(reused[i].color, expected[i].color);
            EXPECT_EQ(reused[i].sprite, expected[i].sprite);
            EXPECT_EQ(reused[i].scale, expected[i].scale);
            EXPECT_EQ(reused[i].text, expected[i].text);
            EXPECT_EQ(reused[i].fontSize, expected[i].fontSize);
            EXPECT_EQ(reused[i].textColor, expected[i].textColor);
        }
    };
    ads.CreateAdView(sdk::AdFormat::Banner, "banner", sdk::AdViewPosition::TopCenter);
    ads.ShowAdView("banner");
    ads.Load(sdk::AdFormat::Rewarded, "video");
    Frames(1, kStep);
    ASSERT_TRUE(Has("AD \u00b7 banner"));
    ads.HideAdView("banner");
    ads.Show("video", "video_reward_revive");
    Frames(1 + static_cast<int>(sdk::AdService::kSkipAfterSeconds / kStep), kStep);
    ASSERT_TRUE(Sprite("IconClose"));
    expectAsFresh();
    ads.CloseShowing();
    ads.ShowAdView("banner");
    Frames(1, kStep);
    ASSERT_TRUE(Has("AD \u00b7 banner"));
    expectAsFresh();
}

}  // namespace
}  // namespace desktop
