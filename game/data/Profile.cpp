#include "game/data/Profile.h"

#include "engine/core/Log.h"

int Profile::GetKey() const {
    if (!store_) {
        engine::Log::Error("Profile: no PlayerDataManager; the key count reads 0");
        return 0;
    }
    return store_->GetKey();
}
