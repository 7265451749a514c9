// A main-scene stand-in for the advertising tests: the game's content (its ad settings and popup
// templates), an object with the ad manager and its mediation adapter, and the mediation stand-in's
// settings.
#pragma once

#include <string>

#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/services/AdManager.h"
#include "game/services/MaxMediationController.h"
#include "sdk/ads/AdService.h"
#include "support/GameFixture.h"

namespace game::testing {

// A fixed step that is exact in binary, so that clock sums meet the back-off times exactly.
inline constexpr double kAdStep = 0.125;

class AdsTest : public GameTest {
protected:
    AdsTest() : GameTest(RUNNER_SOURCE_DIR "/content") { RegisterGameTypes(); }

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
