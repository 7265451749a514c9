// The wallet: the player's coins and keys as the rest of the game sees them. It keeps nothing itself;
// everything is in the player data store.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "game/data/PlayerDataManager.h"

class Profile {
public:
    explicit Profile(engine::Ref<PlayerDataManager> store) : store_(store) {}

    // The stored key count; 0 (logged) without a data store.
    int GetKey() const;
    // The stored coin balance; 0 (logged) without a data store.
    int GetGold() const;
    // Adds to the stored coin balance (negative to spend), with no bound either way; `source` names where
    // the change came from and is not kept. Without a data store it is logged and nothing changes.
    void AddGold(int amount, const std::string& source);

private:
    engine::Ref<PlayerDataManager> store_;
};
