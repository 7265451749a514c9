#include "game/shop/ShopRegistration.h"

#include "engine/data/ComponentRegistration.h"
#include "engine/data/DataAssets.h"
#include "game/shop/DataShop.h"
#include "game/shop/DataTextureSkin.h"
#include "game/shop/SkinCharacterController.h"
#include "game/shop/characterskin.h"

void RegisterShopTypes() {
    engine::ComponentType::Register<SkinCharacterController>("SkinCharacterController");
    engine::ComponentType::Register<characterskin>("characterskin");
    engine::DataAssets::Register<DataShopSkin>("DataShopSkin");
    engine::DataAssets::Register<DataTextureSkin>("DataTextureSkin");
}
