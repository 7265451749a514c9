/*
 * Registers one component under different service types and checks which slots of SdkManager point
 * to it. A slot is filled only if the type has one and the component implements its interface.
 * Unregistering clears the slot of the given type and no other.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/services/SdkManager.h"
#include "support/GameFixture.h"

namespace {

// A service with the interfaces of two slots, so that only the slot of the type it is registered under
// may take it.
class Extras : public engine::Component, public IMoreGamesManager, public IBubbleAdManager {};

class SdkManagerTest : public game::testing::GameTest {
protected:
    // The world owns the component; the tests and the manager hold plain pointers to it.
    Extras* service = world.CreateGameObject("Extras")->AddComponent<Extras>();
    SdkManager& sdk = SdkManager::Instance();
};

TEST_F(SdkManagerTest, AServiceFillsTheSlotOfItsTypeOnlyAndLeavesItOnlyFromThere) {
    struct Case {
        const char* what;
        ServiceType type;
        bool moreGames;
        bool bubbleAds;
    };
    const Case cases[] = {
        {"more games", ServiceType::MORE_GAME, true, false},
        {"bubble ads", ServiceType::BUBBLE_ADVERTISEMENT, false, true},
        {"ads, an interface it lacks", ServiceType::ADVERTISEMENT, false, false},
        {"a type without a slot", ServiceType::TRACKING, false, false},
    };
    for (const Case& c : cases) {
        // The manager is a single instance shared by the cases, so its slots are emptied first.
        // The reference taken by the fixture stays usable after the reset.
        SdkManager::Reset();
        sdk.RegisterService(c.type, service);
        EXPECT_EQ(sdk.MoreGamesManager() != nullptr, c.moreGames) << c.what;
        EXPECT_EQ(sdk.BubbleAdManager() != nullptr, c.bubbleAds) << c.what;
        EXPECT_EQ(sdk.AdsManager(), nullptr) << c.what;
        // Unregistering under another type leaves the slots as they are.
        const ServiceType other =
            c.type == ServiceType::MORE_GAME ? ServiceType::BUBBLE_ADVERTISEMENT : ServiceType::MORE_GAME;
        // A more-games service is removed as bubble ads, and the others as more games; since the
        // type does not match, the filled slot must survive.
        sdk.UnregisterService(other, service);
        EXPECT_EQ(sdk.MoreGamesManager() != nullptr, c.moreGames) << c.what;
        EXPECT_EQ(sdk.BubbleAdManager() != nullptr, c.bubbleAds) << c.what;
        // For the last two cases no slot was ever filled, and unregistering must simply change
        // nothing.
        sdk.UnregisterService(c.type, service);
        EXPECT_EQ(sdk.MoreGamesManager(), nullptr) << c.what;
        EXPECT_EQ(sdk.BubbleAdManager(), nullptr) << c.what;
    }
}

}  // namespace
