/*
 * Draws an item cell from the stored state of its item and carries out what its buttons ask. Init
 * reads ownership and the equipped id from the player data store, so the actions write to the
 * store first and redraw afterwards; an earlier redraw would show the old buttons. ItemShopCell
 * holds this shared course and calls virtual steps such as Preview, ReloadPage and Remove, through
 * which a kind chooses its preview and how much of its page to refresh. Changes to an item are
 * also announced through ShopEvents.
 */
#include "game/shop/ShopItemCells.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/shop/ShopCharacter.h"
#include "game/shop/ShopEvents.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiController.h"

namespace {
PlayerDataManager* Store(const engine::Component& cell) {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) engine::Log::Error(cell.gameObject()->name() + ": no player data store");
    return store;
}
}  // namespace

// The base call hides all action buttons, so without a store the cell ends up with none. An owned
// item gets one button, REMOVE or USE, and the ways to unlock it are no longer looked at.
void ItemShopCell::Init(const DataShop& data) {
    ItemSkinShop::Init(data);
    PlayerDataManager* store = Store(*this);
    if (!store) return;
    if (icon && store->dataTexture) {
        icon->sprite = Icon(*store->dataTexture, Id());
        icon->SetNativeSize();
    }
    // Set back on every draw, since the cell may still carry the equipped background from its last
    // state.
    ShowBackground(0);

    if (store->GetUnlockSkin(Kind(), Id())) {
        if (store->GetIdEquipSkin(Kind()) == Id()) {
            ShowButton(TypeButtonBehavior::REMOVE);
            ShowBackground(1);
        } else {
            ShowButton(TypeButtonBehavior::USE);
        }
        return;
    }
    // Each way is tested separately, so one item can show several buttons at once. For an item
    // that needs 5 videos with 2 watched, the text reads "2/5".
    const TypeUnlockSkin ways = dataShop.typeUnlock;
    if (OffersUnlock(ways, TypeUnlockSkin::SPIN)) ShowButton(TypeButtonBehavior::SPIN);
    if (OffersUnlock(ways, TypeUnlockSkin::COIN)) ShowButton(TypeButtonBehavior::UNLOCK_BY_COIN);
    if (OffersUnlock(ways, TypeUnlockSkin::VIDEO)) {
        ShowButton(TypeButtonBehavior::UNLOCK_BY_VIDEO);
        if (txtVideo)
            txtVideo->text = std::to_string(store->GetNumberWatchVideoSkin(Kind(), Id())) + "/" +
                             std::to_string(dataShop.numberVideoUnlock);
    }
}

void ItemShopCell::OnClickBtnView() {
    ItemSkinShop::OnClickBtnView();
    Preview();
}

// The number is the button's position in listBtnBehavior and is read directly as a
// TypeButtonBehavior, so the scene list and the enum must keep the same order.
void ItemShopCell::OnClickBtnBehaviour(int n) {
    ItemSkinShop::OnClickBtnBehaviour(n);
    switch (static_cast<TypeButtonBehavior>(n)) {
        case TypeButtonBehavior::SPIN:
            // Goes through OnBackPressed rather than Show, so the shop also raises its closed flag
            // before the wheel opens.
            if (ShopCharacter* shop = Shop()) shop->OnBackPressed();
            if (GameControl* game = GameControl::Current())
                if (UiController* screens = game->Screens()) screens->OpenLuckyWheel();
            return;
        case TypeButtonBehavior::UNLOCK_BY_COIN:
            BuyWithCoins();
            return;
        case TypeButtonBehavior::UNLOCK_BY_VIDEO:
            WatchVideo();
            return;
        case TypeButtonBehavior::REMOVE:
            Remove();
            // Raised after the action, so listeners find the new equipped id in the store.
            ShopEvents::itemChanged.Invoke(ShopOperation::remove, Kind(), Id());
            return;
        case TypeButtonBehavior::USE:
            Use();
            ShopEvents::itemChanged.Invoke(ShopOperation::equip, Kind(), Id());
            return;
    }
    // Positions past the five actions only click.
}

void ItemShopCell::BuyWithCoins() {
    PlayerDataManager* store = Store(*this);
    Profile* wallet = PlayerData::Wallet();
    if (!store || !wallet) return;
    // Gold equal to the price is enough: 500 coins buy an item for 500 and leave 0.
    if (wallet->GetGold() < dataShop.numberCoinUnlock) {
        if (ShopCharacter* shop = Shop()) shop->ActiveNotiNotEnoughtGold(transform());
        return;
    }
    // Owned before paid: a stop between the two never takes coins for nothing.
    store->SetUnlockSkin(Kind(), Id());
    wallet->AddGold(-dataShop.numberCoinUnlock, CoinSource());
    ShopEvents::itemChanged.Invoke(ShopOperation::buy, Kind(), Id());
    AfterUnlockStep();
}

void ItemShopCell::WatchVideo() {
    engine::Ref<ItemShopCell> self(this);
    // The reward may come after the request ended; the cell lives with the main scene, but check anyway.
    RewardedVideoRequest::Waited(*this, VideoPlacement(), [self](int amount) {
        if (self) self->OnRewardedVideo(amount);
    });
}

void ItemShopCell::OnRewardedVideo(int) {
    PlayerDataManager* store = Store(*this);
    if (!store) return;
    // The count includes the video just finished. With 3 needed, a stored 1 becomes 2 and only the
    // count changes; a stored 2 becomes 3 and the item is unlocked as well. The new count is
    // stored in both cases.
    const int watched = store->GetNumberWatchVideoSkin(Kind(), Id()) + 1;
    if (watched >= dataShop.numberVideoUnlock) {
        store->SetUnlockSkin(Kind(), Id());
        ShopEvents::itemChanged.Invoke(ShopOperation::unlock, Kind(), Id());
    }
    store->SetNumberWatchVideoSkin(Kind(), Id(), watched);
    AfterUnlockStep();
}

void ItemShopCell::AfterUnlockStep() {
    Preview();
    ReloadPage();
}

// The id is stored before the page is reloaded because Init compares against it. The whole page is
// needed, not just this cell: the item equipped until now must change from REMOVE to USE.
void ItemShopCell::Use() {
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(Kind(), Id());
    Preview();
    ReloadPage();
}

void ItemShopCell::ShowOnCharacter(int id) {
    ShopCharacter* shop = Shop();
    if (SkinCharacterController* preview = shop ? shop->GetSkinCharacterController() : nullptr)
        preview->ChangeSkin(Kind(), id);
}

void ItemShopCell::ShowBackground(int picture) {
    if (!HasBackgrounds()) return;
    // Read directly instead of through Store(), so a missing store is not logged a second time
    // after Init has reported it.
    PlayerDataManager* store = PlayerData::Store();
    engine::Image* background = ImgBg();
    if (!store || !store->dataTexture || !background) return;
    const auto& pictures = store->dataTexture->ListSprBgItemShops;
    if (static_cast<size_t>(picture) < pictures.size())
        background->sprite = pictures[static_cast<size_t>(picture)];
    else
        engine::Log::Error(gameObject()->name() + ": no cell background " + std::to_string(picture));
}

// ---- skins ----

std::string ItemSkin::Icon(const DataTexture& icons, int id) const {
    return icons.GetIconSkin(id);
}

void ItemSkin::ReloadPage() {
    if (ShopCharacter* shop = Shop()) shop->ReloadLayoutShopSkin();
}

void ItemSkin::Remove() {
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(TypeEquipment::SKIN, -1);
    // The bare look is skin 0; it is stored again the next time a skin is put on from the store.
    ShowOnCharacter(0);
    // Only the equipped item offers REMOVE, so no other cell changes when it is taken off.
    Redraw();
}

void ItemSkin::BindFields(engine::Fields<ItemSkin>& f) {
    // ItemShopCell adds no fields of its own, so the kinds inherit the table of ItemSkinShop
    // directly.
    f.Inherit<ItemSkinShop>();
}

// ---- hats ----

std::string ItemHat::Icon(const DataTexture& icons, int id) const {
    return icons.GetIconHat(id);
}

void ItemHat::ReloadPage() {
    if (ShopCharacter* shop = Shop()) shop->ReloadLayoutShopHat();
}

void ItemHat::Remove() {
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(TypeEquipment::HAT, -1);
    // Unlike skins, hats have a bare state on the preview too, so -1 is passed on instead of 0.
    ShowOnCharacter(-1);
    ReloadPage();
}

void ItemHat::Use() {
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(TypeEquipment::HAT, Id());
    // Ends in Preview, so the hat is put on the character just as in the shared Use.
    OnClickBtnView();
    ReloadPage();
}

void ItemHat::BindFields(engine::Fields<ItemHat>& f) {
    f.Inherit<ItemSkinShop>();
}

// ---- pets ----

std::string ItemPet::Icon(const DataTexture& icons, int id) const {
    return icons.GetIconPet(id);
}

void ItemPet::Preview() {
    // A pet is a separate object beside the character, so it is swapped by ChangePet rather than
    // through ShowOnCharacter.
    if (ShopCharacter* shop = Shop()) shop->ChangePet(Id());
}

void ItemPet::ReloadPage() {
    if (ShopCharacter* shop = Shop()) shop->ReloadLayoutShopPet();
}

void ItemPet::Remove() {
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(TypeEquipment::PET, -1);
    // InitPet reads the equipped id again, so -1 has to be stored before this call for the pet to
    // disappear.
    if (ShopCharacter* shop = Shop()) shop->InitPet();
    Redraw();
}

void ItemPet::BindFields(engine::Fields<ItemPet>& f) {
    f.Inherit<ItemSkinShop>();
}

// ---- skills ----

std::string ItemSkill::Icon(const DataTexture& icons, int id) const {
    return icons.GetIconSkill(id);
}

void ItemSkill::ReloadPage() {
    if (ShopCharacter* shop = Shop()) shop->ReloadLayoutShopSkill();
}

void ItemSkill::Remove() {
    // A skill slot is never empty: taking one off puts skill 0 back.
    if (PlayerDataManager* store = Store(*this)) store->SetIdEquipSkin(TypeEquipment::SKILL, 0);
    ShowOnCharacter(0);
    // The cell turns to USE because its id no longer matches the stored one; the cell of skill 0
    // itself still matches and keeps REMOVE.
    Redraw();
}

void ItemSkill::BindFields(engine::Fields<ItemSkill>& f) {
    f.Inherit<ItemSkinShop>();
}
