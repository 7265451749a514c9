#include "game/data/PlayerData.h"

#include "engine/object/Ref.h"
#include "game/core/OwnedPointer.h"
#include "game/data/PlayerDataManager.h"

namespace {
engine::Ref<PlayerDataManager> store;
// The game manager owns the wallet; its going ends the use of both.
OwnedPointer<Profile> wallet;
}  // namespace

PlayerDataManager* PlayerData::Store() {
    return wallet.HasOwner() ? store.get() : nullptr;
}

Profile* PlayerData::Wallet() {
    return wallet.get();
}

void PlayerData::Set(const engine::Component& owner, PlayerDataManager* newStore, Profile* newWallet) {
    store = newStore;
    wallet.Set(owner, newWallet);
}

void PlayerData::Reset() {
    store = nullptr;
    wallet.Reset();
}
