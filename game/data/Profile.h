// The wallet: the player's coins and keys as the rest of the game sees them. It keeps nothing itself;
// everything is in the player data store.
#pragma once

#include "engine/object/Ref.h"
#include "game/data/PlayerDataManager.h"

class Profile {
public:
    explicit Profile(engine::Ref<PlayerDataManager> store) : store_(store) {}

    // The stored key count; 0 (logged) without a data store.
    int GetKey() const;

private:
    engine::Ref<PlayerDataManager> store_;
};
