#include "game/ui/UiTop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"

namespace {
// The wallet's coin total; 0 without a wallet.
int Gold() {
    const Profile* wallet = PlayerData::Wallet();
    return wallet ? wallet->GetGold() : 0;
}
}  // namespace

void UiTop::Start() {
    if (btnSetting) btnSetting->onClick.Add([this] { OnClickBtnSetting(); });
    store_ = PlayerData::Store();
    if (store_)
        walletListener_ = store_->actionUITop.Add([this](TypeItem type) { UpdateUIHaveAnim(type); });
    else
        engine::Log::Error("UiTop: no player data store; the coin total does not follow the wallet");
    UpdateUiGold(TypeItem::Coin);
}

void UiTop::OnDestroy() {
    if (store_) store_->actionUITop.Remove(walletListener_);
}

void UiTop::UpdateUiGold(TypeItem type) {
    if (type == TypeItem::Coin) ShowCoin(Gold());
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
    if (type != TypeItem::Coin) return;
    SetTextCoin(Gold());
    if (transCoin) PlayAnimationScale(*transCoin);
}

void UiTop::SetTextCoin(int coin) {
    if (!tweenCoin.IsActive()) {
        tweenCoin = engine::Tweens::To(
                        *this, [this] { return tmpCoin; },
                        [this](int value) {
                            tmpCoin = value;
                            ShowCoin(value);
                        },
                        coin, 0.3f)
                        .SetAutoKill(false)
                        .OnComplete([this] {
                            tmpCoin = Gold();
                            ShowCoin(tmpCoin);
                        });
    }
    tweenCoin.ChangeStartValue(tmpCoin).ChangeEndValue(coin).Restart();
}

void UiTop::PlayAnimationScale(engine::Transform& transformScale) {
    engine::Tweens::Scale(transformScale, 1.4f, 0.1f).OnComplete([&transformScale] {
        engine::Tweens::Scale(transformScale, 1.0f, 0.05f);
    });
}

void UiTop::ShowCoin(int coin) {
    if (txtGold) txtGold->text = std::to_string(coin);
}

void UiTop::BindFields(engine::Fields<UiTop>& f) {
    f.Field("txtGold", &UiTop::txtGold)
        .Field("btnSetting", &UiTop::btnSetting)
        .Field("transCoin", &UiTop::transCoin)
        .Field("listImgKeys", &UiTop::listImgKeys)
        .Field("objKey", &UiTop::objKey);
}
