/*
 * Forwards a tab button's click to the shop and swaps the button's picture on request. A click
 * does not change the picture here; that happens when ActiveTab or DisableTab is called.
 */
#include "game/shop/TabTopShopCharacter.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/shop/ShopCharacter.h"
#include "game/shop/ShopPictures.h"

void TabTopShopCharacter::Start() {
    if (btnTab) btnTab->onClick.Add([this] { OnClickBtnTab(); });
}

void TabTopShopCharacter::Init(ShopCharacter& shop) {
    shopController = &shop;
}

void TabTopShopCharacter::OnClickBtnTab() {
    // The enum value is used as the page number, so the order of TypeTabShopCharacter must match
    // the shop's pages. The click sound plays even before Init has supplied a shop.
    if (shopController) shopController->ActiveContentTab(static_cast<int>(type));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void TabTopShopCharacter::ActiveTab() {
    ShowState(0);
}

void TabTopShopCharacter::DisableTab() {
    ShowState(1);
}

void TabTopShopCharacter::ShowState(int picture) {
    ShowStatePicture(gameObject()->name(), imgButton, listSprStateTabs, picture);
}

void TabTopShopCharacter::BindFields(engine::Fields<TabTopShopCharacter>& f) {
    f.Field("type", &TabTopShopCharacter::type)
        .Field("btnTab", &TabTopShopCharacter::btnTab)
        .Field("listSprStateTabs", &TabTopShopCharacter::listSprStateTabs)
        .Field("imgButton", &TabTopShopCharacter::imgButton)
        .Field("shopController", &TabTopShopCharacter::shopController);
}
