/*
 * Puts the engine's shared modules back to their starting state one after another; the settings
 * write observer is removed before Close, so an earlier test's observer is gone by then.
 */
#include "engine/EngineStatics.h"

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

void ResetEngineStatics() {
    Log::Reset();
    Random::Reset();
    Clock::UseSystemTime();
    Assets::Clear();
    PlayerPrefs::SetWriteObserver({});
    PlayerPrefs::Close();
    Reachability::SetForced(std::nullopt);
    Reachability::StopProbing();
    DataFolder::SetPersistent({});
}

}  // namespace engine
