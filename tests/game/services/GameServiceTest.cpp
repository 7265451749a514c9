/*
 * Starts the game service against remote services whose behaviour the tests choose through
 * ServicesSettings, and checks the social SDK and the device identifier. Settings are changed
 * before the start, because the start is what reads them. A failed social start must leave the
 * other services running, and the device identifier is kept in a file in the data folder.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/scene/World.h"
#include "game/services/GameService.h"
#include "sdk/ads/AdService.h"
#include "sdk/services/Attribution.h"
#include "sdk/services/SocialSdk.h"

namespace {

using game::testing::ServicesTest;

TEST_F(ServicesTest, TheSocialSdkStartsActivatesTheAppAndLogsTheDeferredLink) {
    sdk::ServicesSettings settings = remote().settings();
    settings.deferredAppLink = "runner://level/3";
    remote().SetSettings(settings);
    StartServices();
    Frames(3);
    EXPECT_TRUE(sdk::SocialSdk::Current().IsInitialized());
    EXPECT_EQ(sdk::SocialSdk::Current().activations(), 1);
    EXPECT_TRUE(log.Contains("runner://level/3"));
}

TEST_F(ServicesTest, AFailedSocialStartIsLoggedOnlyAndTheRemoteServicesGoOn) {
    sdk::ServicesSettings settings = remote().settings();
    settings.socialInitialises = false;
    remote().SetSettings(settings);
    GameService& service = StartAndFetch();
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(sdk::SocialSdk::Current().activations(), 0);
    EXPECT_TRUE(service.FirebaseInitialized);
}

TEST_F(ServicesTest, TheSocialSdkHidingTheGameStopsItsTime) {
    GameService& service = StartServices();
    // The argument tells whether the game is shown: false freezes the time scale at 0 and true
    // brings it back to 1.
    service.OnHideUnity(false);
    EXPECT_EQ(world.time().timeScale, 0);
    service.OnHideUnity(true);
    EXPECT_EQ(world.time().timeScale, 1);
}

// The ad SDK's user is the attribution service's device, the same on every start of the installation.
TEST_F(ServicesTest, TheDeviceIdentifierIsMadeOncePerInstallation) {
    const std::string id = sdk::Attribution::DeviceIdentifier(dataDir);
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(sdk::Attribution::DeviceIdentifier(dataDir), id);
    // Another data folder counts as another installation and gets its own identifier.
    EXPECT_NE(sdk::Attribution::DeviceIdentifier(game::testing::FreshFolder("other")), id);
    // A stored text that does not have the form of an identifier is logged and replaced by a new
    // one, not returned.
    std::ofstream(dataDir / "attribution_id") << "../../etc";
    const std::string remade = sdk::Attribution::DeviceIdentifier(dataDir);
    EXPECT_NE(remade, id);
    EXPECT_EQ(remade.size(), 36u);
    EXPECT_TRUE(log.Contains("not a device identifier"));
}

}  // namespace
