/*
 * Ties each type name used in scene and content data to its C++ type: one component type and four
 * data asset kinds. It has to run before data naming them is loaded.
 */
#include "game/data/DataTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "engine/data/DataAssets.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataNotification.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/RewardEndGame.h"

void RegisterDataTypes() {
    engine::ComponentType::Register<PlayerDataManager>("PlayerDataManager");
    engine::DataAssets::Register<DataRewardEndGame>("DataRewardEndGame");
    engine::DataAssets::Register<DataTexture>("DataTexture");
    engine::DataAssets::Register<DataLuckyWheel>("DataLuckyWheel");
    engine::DataAssets::Register<DataNotification>("DataNotification");
}
