/*
 * Passes the start-up work on to the engine and to each game subsystem: component types first,
 * then sounds and data from fixed subfolders of the content root. The counts the loaders return go
 * back to the caller unchanged.
 */
#include "game/GameSetup.h"

#include "engine/EngineComponents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/data/DataAssets.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioTypes.h"
#include "game/data/DataTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/runner/RunnerTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/shop/ShopRegistration.h"
#include "game/track/TrackTypes.h"
#include "game/ui/UiTypes.h"

void RegisterGameTypes() {
    // A new group of component types needs its own call in this list.
    engine::RegisterEngineComponents();
    RegisterFlowTypes();
    RegisterRunnerTypes();
    RegisterTrackTypes();
    RegisterDataTypes();
    RegisterShopTypes();
    RegisterUiTypes();
    RegisterServicesTypes();
    RegisterAudioTypes();
}

int LoadGameSounds(const std::string& contentRoot) {
    return engine::AudioLibrary::LoadFolder(contentRoot + "/audio");
}

int LoadGameData(const std::string& contentRoot) {
    // Sprite sizes are not part of the returned count.
    engine::Sprites::LoadSizes(contentRoot + "/sprites");
    return engine::DataAssets::LoadFolder(contentRoot + "/data");
}
