/*
 * Loads the ad settings from JSON and checks both what is kept and what is logged. The first test
 * reads the game's real content folder, while the other two write a small config/ads.json into a
 * folder made for each case. The log capture is created before Load, so it is already listening
 * when a complaint is written. A bad file or value does not stop the load: a config still comes
 * back, with the default height or an empty text in the refused field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/AdsConfig.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace {

TEST(AdsConfigTest, TheBuildsSettingsAreReadFromTheShippedContent) {
    engine::testing::LogCapture log;
    const AdsConfig config = AdsConfig::Load(std::string(RUNNER_SOURCE_DIR) + "/content");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    EXPECT_EQ(config.MaxSdkKey.size(), 86u);
    EXPECT_EQ(config.InterstitialAdUnitId.size(), 16u);
    EXPECT_EQ(config.RewardedAdUnitId.size(), 16u);
    EXPECT_EQ(config.BannerAdUnitId.size(), 16u);
    EXPECT_EQ(config.MRecAdUnitId, "");
    EXPECT_EQ(config.BannerHeight, 84);
}

TEST(AdsConfigTest, ABannerHeightThatIsNoSaneNumberOfPointsIsLoggedAndTheDefaultKept) {
    struct Case {
        const char* value;
        float height;
        bool logged;
    };
    // The range leaves out 0 but includes 240, and a number in quotes is refused rather than
    // converted.
    const Case cases[] = {
        {"60.5", 60.5f, false}, {"240", 240, false},  {"0", 84, true},    {"-10", 84, true},
        {"241", 84, true},      {"\"60\"", 84, true}, {"null", 84, true},
    };
    for (const Case& c : cases) {
        engine::testing::LogCapture log;
        engine::testing::ContentFolder folder;
        folder.Write("config/ads.json", std::string(R"({"BannerHeight": )") + c.value + "}");
        EXPECT_EQ(AdsConfig::Load(folder.path()).BannerHeight, c.height) << c.value;
        EXPECT_EQ(
            log.Contains("\"BannerHeight\" is missing or not a number above 0 and at most 240; it is 84"),
            c.logged)
            << c.value;
    }
}

TEST(AdsConfigTest, AMissingFileOrBadValueIsLoggedAndLeftEmpty) {
    // A key of 86 letters passes its own check, so the complaint expected in the cases that use it
    // comes from the other field.
    const std::string key(86, 'k');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "config/ads.json: the file cannot be read"},
        {"[1, 2]", "config/ads.json: not a JSON object"},
        {"{not json", "config/ads.json: not a JSON object"},
        {R"({"MaxSdkKey": ")" + key + R"(", "InterstitialAdUnitId": 12})",
         "\"InterstitialAdUnitId\" is missing or not a text"},
        {R"({"MaxSdkKey": ")" + key + R"(", "InterstitialAdUnitId": "ABCDEF0123456789"})",
         "\"InterstitialAdUnitId\" is \"ABCDEF0123456789\", not 16 lowercase hex digits"},
        {R"({"MaxSdkKey": "short"})", "\"MaxSdkKey\" is \"short\", not 86 letters"},
        {R"({"MaxSdkKey": ")" + key +
             R"(", "RewardedInterstitialAdUnitId": "ENTER_REWARD_INTER_AD_UNIT_ID_HERE"})",
         "\"RewardedInterstitialAdUnitId\" is \"ENTER_REWARD_INTER_AD_UNIT_ID_HERE\", not 16"},
        {R"({"MaxSdkKey": ")" + key + R"(", "AdMobKeyAndroid": "ad-network-9391358344017009-5406370361"})",
         "\"AdMobKeyAndroid\" is \"ad-network-9391358344017009-5406370361\", not an 11-character prefix"},
    };
    for (const auto& [text, expected] : cases) {
        engine::testing::LogCapture log;
        engine::testing::ContentFolder folder;
        // An empty text writes no file at all, which makes the first case a missing file and not
        // an empty one.
        if (!text.empty()) folder.Write("config/ads.json", text);
        const AdsConfig config = AdsConfig::Load(folder.path());
        EXPECT_TRUE(log.Contains(expected)) << text;
        EXPECT_EQ(log.lines.front().level, engine::LogLevel::Error) << text;
        // A refused text is not passed on: "ABCDEF0123456789" has the right 16 characters, but its
        // capitals fail the check and the field stays empty.
        EXPECT_EQ(config.InterstitialAdUnitId, "") << text;
        EXPECT_EQ(config.RewardedInterstitialAdUnitId, "") << text;
        EXPECT_EQ(config.AdMobKeyAndroid, "") << text;
    }
}

}  // namespace
