/*
 * Runs the lobby: it starts the level, opens the wheel and the shop, and pays a timed gift.
 * Showing the lobby refreshes the level text and asks IsShowGift whether to offer the gift button.
 * A tap on that button requests a video, and its reward reaches OnRewardGift, which tries
 * GiveGiftItem and falls back to coins. The stored time stamp and isFistOpen link the offer to the
 * payment.
 */
#include "game/ui/UiMainLobby.h"

#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiController.h"

namespace {
UiController* Controller() {
    GameControl* game = GameControl::Current();
    UiController* screens = game ? game->Screens() : nullptr;
    if (!screens) engine::Log::Error("UiMainLobby: no screen holder to open the screen with");
    return screens;
}

void OfferInterstitial(const std::string& placement) {
    if (GameControl* game = GameControl::Current()) game->ShowInterAds(placement);
}
}  // namespace

void UiMainLobby::Start() {
    if (btnHide) btnHide->onClick.Add([this] { OnClickBtnPlay(); });
    if (btnLuckySpin) btnLuckySpin->onClick.Add([this] { OnClickBtnSpin(); });
    if (btnSkin) btnSkin->onClick.Add([this] { OnClickShopSkin(); });
    if (btnSetting) btnSetting->onClick.Add([this] { OnClickBtnSetting(); });
    if (btnGift) btnGift->onClick.Add([this] { OnClickBtnGift(); });
    // The text is set here too, for a lobby that is active at the start without a call to Show.
    Init();
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow) {
        if (btnHide) btnHide->gameObject()->SetActive(false);
        return;
    }
    Init();
    // IsShowGift may write the stamp, so it is asked once for each Show(true), and not at all
    // without a gift button.
    if (btnGift) btnGift->gameObject()->SetActive(IsShowGift());
}

void UiMainLobby::Init() {
    PlayerDataManager* store = PlayerData::Store();
    if (!txtCurentLevel || !store) return;
    txtCurentLevel->text = "LEVEL " + std::to_string(store->GetDataLevel()->GetDisplayLevel());
}

void UiMainLobby::OnClickBtnPlay() {
    GameControl* game = GameControl::Current();
    if (!game || !game->HasLevel()) return;
    // A reward just earned is about to be offered (a quick collect on the win screen): the run must
    // not start under it.
    if (game->Screens() && game->Screens()->IsPopupRewardPending()) return;
    OnClickBtnGrivlet();
}

// Starts the level without OnClickBtnPlay's checks for a level and a pending reward; a caller that
// needs them must go through that method.
void UiMainLobby::OnClickBtnGrivlet() {
    if (GameControl* game = GameControl::Current()) game->StartCurrentLevel();
    Show(false, true);
    PlayButtonSound();
}

void UiMainLobby::ShowAniHide() {
    Show(false, true);
}

void UiMainLobby::ActiveMainLobby() {
    Show(true, true);
}

void UiMainLobby::OnClickBtnSpin() {
    if (UiController* ui = Controller()) ui->OpenLuckyWheel();
    OfferInterstitial("open_spin");
    PlayButtonSound();
}

void UiMainLobby::OnClickShopSkin() {
    if (UiController* ui = Controller()) ui->OpenShopCharacter();
    OfferInterstitial("open_shop_skin");
    PlayButtonSound();
}

// Only the click: the popup itself opens through UISetting::Open, which the scene binds to the
// same button.
void UiMainLobby::OnClickBtnSetting() {
    PlayButtonSound();
}

void UiMainLobby::OnClickBtnGift() {
    // The lobby owns the tries, so deactivating it ends them. The handler tests its Ref because
    // the reward may come after the lobby is gone.
    RewardedVideoRequest::Waited(*this, Helper::video_reward_gift_box,
                                 [lobby = engine::Ref<UiMainLobby>(this)](int x) {
                                     if (lobby) lobby->OnRewardGift(x);
                                 });
}

bool UiMainLobby::IsShowGift() {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) {
        engine::Log::Error("UiMainLobby: no player data store; no gift");
        return false;
    }
    const std::string stamp = store->GetTimeLoginOpenGift();
    // Nothing is stamped on this path, so each opening offers the gift until OnRewardGift writes
    // the first stamp.
    if (stamp.empty()) {
        isFistOpen = true;
        return true;
    }
    const engine::DateTime now = engine::Clock::Now();
    if (const auto last = engine::DateTime::TryParse(stamp)) {
        // With exactly kGiftSeconds elapsed the difference is 0 and the gift is due; one second
        // earlier it is 1 and the gift is not. A clock set back 60 s behind the stamp gives
        // kGiftSeconds + 60, so the wait grows.
        if (kGiftSeconds - (now - *last).TotalSeconds() > 0) return false;
    } else {
        engine::Log::Error("UiMainLobby: stored \"TimeLoginOpenGift\" '" + stamp +
                           "' is not a time stamp (MM/dd/yyyy HH:mm:ss); the gift is due");
    }
    // This also replaces an unreadable stamp. The wait now counts from this offer, so asking again
    // within kGiftSeconds answers false even if the gift was not taken.
    store->SetTimeLoginOpenGift(now.ToString());
    return true;
}

void UiMainLobby::OnRewardGift(int /*x*/) {
    PlayerDataManager* store = PlayerData::Store();
    Profile* wallet = PlayerData::Wallet();
    if (!store || !wallet) {
        engine::Log::Error("UiMainLobby: no player data store; the gift is not paid");
        return;
    }
    // Written again on payment, so the next wait counts from the reward and not from the offer.
    store->SetTimeLoginOpenGift(engine::Clock::Now().ToString());
    if (btnGift) btnGift->gameObject()->SetActive(false);
    bool item = false;
    if (isFistOpen) {
        isFistOpen = false;
        item = true;
    } else {
        // The integer Range leaves out its upper bound, as the index draw in RandomGiftItem relies
        // on, so 80 to 99 win: 20 of 100 values. The coins below likewise run from 200 to 999.
        item = engine::Random::Range(0, 100) > 79;
    }
    if (item && GiveGiftItem(*store)) return;
    wallet->AddGold(engine::Random::Range(200, 1000), "gift_box");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

bool UiMainLobby::GiveGiftItem(PlayerDataManager& store) {
    const int skin = GetIdSkin();
    const int hat = GetIdHat();
    // One item at most is given, the skin before the hat: with skin -1 and hat 4, the first pass
    // is skipped and hat 4 is given.
    for (const auto& [type, id] :
         {std::pair{TypeEquipment::SKIN, skin}, std::pair{TypeEquipment::HAT, hat}}) {
        if (id == -1) continue;
        if (UiController* ui = Controller())
            ui->OpenPopupReward({type, id, 0, 0}, TypeDialogReward::LUCKY_WHEEL);
        // Unlocked whether or not a popup could be opened, so the item does not depend on the
        // screen.
        store.SetUnlockSkin(type, id);
        return true;
    }
    return false;
}

namespace {
// The character shop's catalogue, through the screen holder; nullptr (logged) when there is none.
const DataShopSkin* ShopCatalogue() {
    UiController* ui = Controller();
    // shopCharater is held as a plain UICanvas, so the cast asks at run time whether the screen
    // also holds the catalogue; an empty reference or another kind of screen gives nullptr.
    const auto* holder = ui ? dynamic_cast<const ShopCatalogueHolder*>(ui->shopCharater.get()) : nullptr;
    if (!holder)
        engine::Log::Error("UiMainLobby: no character shop to read the catalogue from; no item to give");
    return holder ? &holder->Catalogue() : nullptr;
}
}  // namespace

int UiMainLobby::RandomGiftItem(const std::vector<DataShop>& items, TypeEquipment kind) {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) return -1;
    // Gathers the items neither owned nor offered by the spin. With ids 3, 5 and 8, where 5 is
    // owned and 8 is a spin item, only 3 is left and Range(0, 1) picks it.
    std::vector<int> left;
    for (const DataShop& item : items)
        if (!store->GetUnlockSkin(kind, item.idSkin) && !OffersUnlock(item.typeUnlock, TypeUnlockSkin::SPIN))
            left.push_back(item.idSkin);
    // Tested before the draw, since an empty list has no valid index; callers read -1 as no item.
    if (left.empty()) return -1;
    return left[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
}

int UiMainLobby::GetIdSkin() const {
    const DataShopSkin* catalogue = ShopCatalogue();
    return catalogue ? RandomGiftItem(catalogue->listDataShopSkins, TypeEquipment::SKIN) : -1;
}

int UiMainLobby::GetIdHat() const {
    const DataShopSkin* catalogue = ShopCatalogue();
    return catalogue ? RandomGiftItem(catalogue->listDataShopHats, TypeEquipment::HAT) : -1;
}

void UiMainLobby::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void UiMainLobby::BindFields(engine::Fields<UiMainLobby>& f) {
    f.Inherit<UICanvas>()
        .Field("btnHide", &UiMainLobby::btnHide)
        .Field("btnLuckySpin", &UiMainLobby::btnLuckySpin)
        .Field("btnSkin", &UiMainLobby::btnSkin)
        .Field("btnSetting", &UiMainLobby::btnSetting)
        .Field("btnGift", &UiMainLobby::btnGift)
        .Field("AnimationLeft", &UiMainLobby::AnimationLeft)
        .Field("AnimationRight", &UiMainLobby::AnimationRight)
        .Field("listImgKeys", &UiMainLobby::listImgKeys)
        .Field("txtCurentLevel", &UiMainLobby::txtCurentLevel)
        .Field("isFistOpen", &UiMainLobby::isFistOpen)
        .Method("OnClickBtnPlay", &UiMainLobby::OnClickBtnPlay)
        .Method("OnClickBtnGrivlet", &UiMainLobby::OnClickBtnGrivlet)
        .Method("ShowAniHide", &UiMainLobby::ShowAniHide)
        .Method("ActiveMainLobby", &UiMainLobby::ActiveMainLobby)
        .Method("OnClickBtnSpin", &UiMainLobby::OnClickBtnSpin)
        .Method("OnClickShopSkin", &UiMainLobby::OnClickShopSkin)
        .Method("OnClickBtnSetting", &UiMainLobby::OnClickBtnSetting)
        .Method("OnClickBtnGift", &UiMainLobby::OnClickBtnGift);
}
