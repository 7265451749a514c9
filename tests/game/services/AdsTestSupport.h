// A main-scene stand-in for the advertising tests: an object with the ad manager and its mediation
// adapter, a content folder with the build's ad settings, and the mediation stand-in's settings.
#pragma once

#include <string>

#include "engine/scene/World.h"
#include "game/services/AdManager.h"
#include "game/services/MaxMediationController.h"
#include "sdk/ads/AdService.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace game::testing {

inline constexpr const char* kAdsJson = R"({
  "MaxSdkKey": "inmpvJdRfMfj-eLRjwG2Ncm_j7ad6BT1LGnhcMlpq4Y8EXXZvKG9v3PbG3Dg4tiet_vFvPPYa42_ui_u0rDb5p",
  "InterstitialAdUnitId": "1111111111111111",
  "RewardedAdUnitId": "2222222222222222",
  "RewardedInterstitialAdUnitId": "3333333333333333",
  "BannerAdUnitId": "4444444444444444",
  "MRecAdUnitId": "",
  "AdMobKeyAndroid": "ad-network-9391358344017009~5406370361"})";

// A fixed step that is exact in binary, so that clock sums meet the back-off times exactly.
inline constexpr double kAdStep = 0.125;

struct AdsContent {
    AdsContent() { folder.Write("config/ads.json", kAdsJson); }
    engine::testing::ContentFolder folder;
};

// The content folder is a base so that it exists before the world that reads it.
class AdsTest : private AdsContent, public GameTest {
protected:
    AdsTest() : GameTest(folder.path()) {}

    // The stand-in's behaviour, as the headless program's option gives it.
    void UseAds(const std::string& text) {
        std::string error;
        const std::optional<sdk::AdSettings> settings = sdk::AdSettings::Parse(text, error);
        ASSERT_TRUE(settings) << error;
        sdk().SetSettings(*settings);
    }

    // The object of the main scene that holds the ad manager and the adapter, linked both ways.
    void MakeAds(TypeAdsMax formats = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward) {
        engine::GameObject* object = world.CreateGameObject("AdManager");
        adapter = object->AddComponent<MaxMediationController>();
        adapter->TypeAdsUse = formats;
        manager = object->AddComponent<AdManager>();
        manager->MaxMediation = adapter;
        adapter->adsManager = manager;
    }

    sdk::AdService& sdk() { return world.Get<sdk::AdService>(); }

    MaxMediationController* adapter = nullptr;
    AdManager* manager = nullptr;
};

}  // namespace game::testing
