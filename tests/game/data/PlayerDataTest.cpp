#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/GameStatics.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "support/GameFixture.h"

namespace {

class Owner : public engine::Component {};

// The store and the wallet as the game manager hands them out: an owner of the wallet (here a bare
// component standing in for the manager) and a store object of its own.
class PlayerDataTest : public game::testing::GameTest {
protected:
    engine::GameObject* ownerObject = world.CreateGameObject("Owner");
    Owner& owner = *ownerObject->AddComponent<Owner>();
    engine::GameObject* storeObject = world.CreateGameObject("Data");
    PlayerDataManager* store = storeObject->AddComponent<PlayerDataManager>();
    Profile wallet{store};
};

TEST_F(PlayerDataTest, TheStoreAndWalletLastAsLongAsTheirOwnerAndTheStore) {
    EXPECT_EQ(PlayerData::Store(), nullptr);
    EXPECT_EQ(PlayerData::Wallet(), nullptr);
    PlayerData::Set(owner, store, &wallet);
    EXPECT_EQ(PlayerData::Store(), store);
    EXPECT_EQ(PlayerData::Wallet(), &wallet);

    // The store can go on its own; the wallet is its owner's.
    engine::Destroy(storeObject);
    Frames(1);
    EXPECT_EQ(PlayerData::Store(), nullptr);
    EXPECT_EQ(PlayerData::Wallet(), &wallet);

    // With the owner gone, the wallet it held is never handed out again.
    engine::Destroy(ownerObject);
    Frames(1);
    EXPECT_EQ(PlayerData::Wallet(), nullptr);
}

TEST_F(PlayerDataTest, NeitherIsHandedOutOnceTheOwnerIsGoneOrTheGameStartsAfresh) {
    PlayerData::Set(owner, store, &wallet);
    ResetGameStatics();
    EXPECT_EQ(PlayerData::Store(), nullptr);
    EXPECT_EQ(PlayerData::Wallet(), nullptr);

    PlayerData::Set(owner, store, &wallet);
    engine::Destroy(ownerObject);
    Frames(1);
    // The store still exists, but it was handed out as the owner's.
    EXPECT_EQ(PlayerData::Store(), nullptr);
}

}  // namespace
