#include "game/data/Profile.h"

#include "engine/core/Log.h"

int Profile::GetKey() const {
    if (!store_) {
        engine::Log::Error("Profile: no PlayerDataManager; the key count reads 0");
        return 0;
    }
    return store_->GetKey();
}

int Profile::GetGold() const {
    if (!store_) {
        engine::Log::Error("Profile: no PlayerDataManager; the coin balance reads 0");
        return 0;
    }
    return store_->GetGold();
}

void Profile::AddGold(int amount, const std::string& /*source*/) {
    if (!store_) {
        engine::Log::Error("Profile: no PlayerDataManager; " + std::to_string(amount) +
                           " coins are not added");
        return;
    }
    store_->SetGold(store_->GetGold() + amount);
}
