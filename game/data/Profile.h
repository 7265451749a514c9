// The wallet: the player's coins and keys as the rest of the game sees them. It keeps nothing itself;
// everything is in the player data store, whose `actionUITop` it raises on changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/data/PlayerDataManager.h"

class Profile {
public:
    // Makes sure the player owns a skill: skill 0 is unlocked (and so equipped) when not owned, and
    // equipped when no skill is.
    explicit Profile(engine::Ref<PlayerDataManager> store);

    // The stored coin balance; 0 (logged) without a data store.
    int GetGold() const;
    // Adds to the stored coin balance (negative to spend), stopping at int's limits, then raises `Coin`;
    // `source` names where the change came from and is not kept. Without a data store it is logged and
    // nothing changes.
    void AddGold(int amount, const std::string& source);
    // The stored key count; 0 (logged) without a data store.
    int GetKey() const;
    // Adds to the stored key count, stopping at int's limits; raises `Key` only when one key is added.
    void AddKey(int amount, const std::string& source);
    // The store's "NumberPlay".
    int GetNumberPlay() const;
    void SetNumberPlay(int number);

private:
    // The store, or nullptr after logging that `what` cannot be done.
    PlayerDataManager* Store(std::string_view what) const;

    engine::Ref<PlayerDataManager> store_;
};
