/*
 * Keeps the coin label in step with the wallet through one listener on the store's actionUITop
 * event. A coin event reads the stored total, then restarts a counting tween for the label and a
 * two-stage pulse for the icon. These tweens are kept after they finish and restarted with new
 * values, so a change that arrives in the middle of an animation redirects it instead of adding a
 * second one.
 */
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
    if (transCoin) KeepPulse(*transCoin);
}

void UiTop::OnDestroy() {
    // The listener captures this bar, so it has to leave the store's event before the bar is gone.
    if (store_) store_->actionUITop.Remove(walletListener_);
    // The scale-up's completion refers to this bar; the icon may outlive it.
    pulseUp_.Kill();
    pulseDown_.Kill();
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
    // Auto-kill is off, so the finished tween stays usable and later changes skip this block. The
    // end value given here is set again by the restart below.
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
                            // Reads the wallet again, so the count ends on the stored total even
                            // if that differs from the value this run was aimed at.
                            tmpCoin = Gold();
                            ShowCoin(tmpCoin);
                        });
    }
    // Starting from tmpCoin lets a running count carry on from the number it has reached: at 130
    // on the way to 150, a new total of 170 counts from 130 to 170 in a fresh 0.3 s.
    tweenCoin.ChangeStartValue(tmpCoin).ChangeEndValue(coin).Restart();
}

void UiTop::PlayAnimationScale(engine::Transform& transformScale) {
    KeepPulse(transformScale);
    // A scale-down still running would drive the same scale as the new scale-up, so it stops
    // first.
    pulseDown_.Pause();
    pulseUp_.ChangeStartValue(transformScale.localScale()).Restart();
}

void UiTop::KeepPulse(engine::Transform& pulsed) {
    // A different transform, or a tween that is no longer active, calls for a new pair; the old
    // one is killed before its handles are overwritten.
    if (pulsed_.get() == &pulsed && pulseUp_.IsActive() && pulseDown_.IsActive()) return;
    pulseUp_.Kill();
    pulseDown_.Kill();
    pulsed_ = &pulsed;
    // Both wait, paused, for a pulse; the scale-down starts from where the scale-up ended, in the frame
    // after, as a tween made by the completion would.
    pulseUp_ = engine::Tweens::Scale(pulsed, 1.4f, 0.1f).SetAutoKill(false).OnComplete([this] {
        if (pulsed_) pulseDown_.ChangeStartValue(pulsed_->localScale()).Restart();
    });
    pulseUp_.Pause();
    pulseDown_ = engine::Tweens::Scale(pulsed, 1.0f, 0.05f).SetAutoKill(false);
    pulseDown_.Pause();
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
