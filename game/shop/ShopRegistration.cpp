/*
 * Ties the shop's classes to the text names that scene and content data use for them. Component
 * types go to engine::ComponentType, asset kinds to engine::DataAssets. Each string here equals
 * the class name, but it is a separate literal: renaming a class does not rename it for the data.
 */
#include "game/shop/ShopRegistration.h"

#include "engine/data/ComponentRegistration.h"
#include "engine/data/DataAssets.h"
#include "game/data/DataShop.h"
#include "game/shop/DataTextureSkin.h"
#include "game/shop/ElementTabBottom.h"
#include "game/shop/ShopCharacter.h"
#include "game/shop/ShopItemCells.h"
#include "game/shop/SkinCharacterController.h"
#include "game/shop/TabEquipmentCharacter.h"
#include "game/shop/TabTopShopCharacter.h"
#include "game/shop/characterskin.h"

void RegisterShopTypes() {
    engine::ComponentType::Register<SkinCharacterController>("SkinCharacterController");
    engine::ComponentType::Register<characterskin>("characterskin");
    engine::ComponentType::Register<ShopCharacter>("ShopCharacter");
    engine::ComponentType::Register<TabTopShopCharacter>("TabTopShopCharacter");
    engine::ComponentType::Register<ElementTabBottom>("ElementTabBottom");
    // The four pages are registered but not their base TabEquipmentCharacter, whose fields reach
    // each page through Inherit in that page's BindFields.
    engine::ComponentType::Register<TabHat>("TabHat");
    engine::ComponentType::Register<TabContentSkin>("TabContentSkin");
    engine::ComponentType::Register<TabContentPet>("TabContentPet");
    engine::ComponentType::Register<TabContentSkill>("TabContentSkill");
    engine::ComponentType::Register<ItemSkin>("ItemSkin");
    engine::ComponentType::Register<ItemHat>("ItemHat");
    engine::ComponentType::Register<ItemPet>("ItemPet");
    engine::ComponentType::Register<ItemSkill>("ItemSkill");
    engine::DataAssets::Register<DataShopSkin>("DataShopSkin");
    engine::DataAssets::Register<DataTextureSkin>("DataTextureSkin");
}
