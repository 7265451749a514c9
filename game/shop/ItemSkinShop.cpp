/*
 * Gives the shop's item cells their common part: button wiring, taking in a catalogue entry and
 * finding the shop. Start connects the buttons to the virtual click handlers, so a derived cell's
 * override is reached through the same listeners. Init leaves the action buttons hidden, and the
 * derived cell then switches on those that fit with ShowButton.
 */
#include "game/shop/ItemSkinShop.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/shop/ShopCharacter.h"
#include "game/ui/GameControl.h"
#include "game/ui/UiController.h"

ShopCharacter* ShopOf(const engine::Component& part) {
    if (auto* shop = part.gameObject()->GetComponentInParent<ShopCharacter>()) return shop;
    GameControl* game = GameControl::Current();
    UiController* screens = game ? game->Screens() : nullptr;
    // The cast gives null when the held screen is not a ShopCharacter, so callers must check the
    // result.
    return screens ? dynamic_cast<ShopCharacter*>(screens->shopCharater.get()) : nullptr;
}

void ItemSkinShop::Start() {
    if (btnView) btnView->onClick.Add([this] { OnClickBtnView(); });
    // An empty slot is skipped but still counts, so later buttons keep the position that stands
    // for their action.
    for (size_t n = 0; n < listBtnBehavior.size(); ++n)
        if (listBtnBehavior[n])
            listBtnBehavior[n]->onClick.Add([this, n] { OnClickBtnBehaviour(static_cast<int>(n)); });
    // Called only to fill shopCharacter early, or to log that there is no shop.
    Shop();
}

void ItemSkinShop::Init(const DataShop& data) {
    // A redraw passes dataShop itself, so this may assign the entry to itself.
    dataShop = data;
    for (const auto& button : listBtnBehavior)
        if (button) button->gameObject()->SetActive(false);
    if (txtCoin) txtCoin->text = std::to_string(dataShop.numberCoinUnlock);
}

void ItemSkinShop::OnClickBtnView() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void ItemSkinShop::OnClickBtnBehaviour(int) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

engine::Image* ItemSkinShop::ImgBg() {
    if (!imgBg) imgBg = gameObject()->GetComponent<engine::Image>();
    return imgBg.get();
}

// Only switches on; Init must have hidden the buttons of the previous state first.
void ItemSkinShop::ShowButton(TypeButtonBehavior button) {
    const auto n = static_cast<size_t>(button);
    if (n < listBtnBehavior.size() && listBtnBehavior[n])
        listBtnBehavior[n]->gameObject()->SetActive(true);
    else
        engine::Log::Error(gameObject()->name() + ": no action button " +
                           std::string(engine::EnumName(button).value_or("?")));
}

ShopCharacter* ItemSkinShop::Shop() {
    if (!shopCharacter) shopCharacter = ShopOf(*this);
    if (!shopCharacter) engine::Log::Error(gameObject()->name() + ": no character shop for this cell");
    return shopCharacter.get();
}

void ItemSkinShop::BindFields(engine::Fields<ItemSkinShop>& f) {
    f.Field("icon", &ItemSkinShop::icon)
        .Field("listBtnBehavior", &ItemSkinShop::listBtnBehavior)
        .Field("btnView", &ItemSkinShop::btnView)
        .Field("txtVideo", &ItemSkinShop::txtVideo)
        .Field("txtCoin", &ItemSkinShop::txtCoin)
        .Field("imgBg", &ItemSkinShop::imgBg)
        .Field("dataShop", &ItemSkinShop::dataShop)
        .Field("shopCharacter", &ItemSkinShop::shopCharacter);
}
