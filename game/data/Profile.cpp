/*
 * Reads and changes coins, keys and the play counter through the data store, holding only a
 * reference to it. Each call after construction looks the store up again, so once it is gone reads
 * give 0 and writes are dropped, with a log line. Changes are written before they are announced,
 * so a listener that reads the balance gets the new one.
 */
#include "game/data/Profile.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

Profile::Profile(engine::Ref<PlayerDataManager> store) : store_(store) {
    // Without a store the game manager has already said so; every later call says it again.
    PlayerDataManager* data = store_.get();
    if (!data) return;
    // On a first launch this unlocks and equips skill 0, and the next check then finds nothing to
    // do. That check serves a player who owns the skill but has none equipped.
    if (!data->GetUnlockSkin(TypeEquipment::SKILL, 0)) data->SetUnlockSkin(TypeEquipment::SKILL, 0);
    if (data->GetIdEquipSkin(TypeEquipment::SKILL) == -1) data->SetIdEquipSkin(TypeEquipment::SKILL, 0);
}

PlayerDataManager* Profile::Store(std::string_view what) const {
    PlayerDataManager* data = store_.get();
    if (!data) engine::Log::Error("Profile: no PlayerDataManager; " + std::string(what));
    return data;
}

int Profile::GetGold() const {
    const PlayerDataManager* data = Store("the coin balance reads 0");
    return data ? data->GetGold() : 0;
}

void Profile::AddGold(int amount, const std::string& /*source*/) {
    PlayerDataManager* data = Store("coins are not added");
    if (!data) return;
    // The limits are int's, not zero: with 30 coins, an amount of -50 stores -20, so code that
    // spends has to compare first.
    data->SetGold(engine::SaturatingAdd(data->GetGold(), amount));
    data->actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() const {
    const PlayerDataManager* data = Store("the key count reads 0");
    return data ? data->GetKey() : 0;
}

void Profile::AddKey(int amount, const std::string& /*source*/) {
    PlayerDataManager* data = Store("keys are not added");
    if (!data) return;
    data->SetKey(engine::SaturatingAdd(data->GetKey(), amount));
    if (amount == 1) data->actionUITop.Invoke(TypeItem::Key);
}

int Profile::GetNumberPlay() const {
    const PlayerDataManager* data = Store("the play counter reads 0");
    return data ? data->GetNumberPlay() : 0;
}

void Profile::SetNumberPlay(int number) {
    if (PlayerDataManager* data = Store("the play counter is not stored")) data->SetNumberPlay(number);
}
