/*
 * Takes a won level from its payment to the loading of the next level. Init resets the screen,
 * then either the plain button or the video's answer pays, and isPaid, set by whichever comes
 * first, shuts out the other. Both ways end in IEGoLobby, which waits, leaves the screen and loads
 * the level, asking for an interstitial only after the plain payment.
 */
#include "game/ui/UiWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/core/Yielders.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiController.h"

namespace {
// Logs the missing wallet here, so the two payers only test for null. The coins then stay unpaid,
// but the way to the next level goes on.
Profile* Wallet() {
    if (Profile* wallet = PlayerData::Wallet()) return wallet;
    engine::Log::Error("UiWin: no wallet; the coins are not paid");
    return nullptr;
}

void PlayRewardSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
}  // namespace

void UiWin::Start() {
    if (btnCollectGold) btnCollectGold->onClick.Add([this] { OnClickBtnNoThank(); });
    if (btnX3Coin) btnX3Coin->onClick.Add([this] { OnClickBtnX3Coin(); });
}

void UiWin::Init(int gold) {
    _gold = gold;
    ratioBonus = 3;
    isPaid = false;
    if (objFx) objFx->SetActive(false);
    if (txtCoin) txtCoin->text = "COLLECT " + std::to_string(gold);
    // The label multiplies by its own 3 and the payment by ratioBonus, so the two have to change
    // together: 50 coins show "+150" and pay 150.
    if (txtCoinBonus) txtCoinBonus->text = "+" + std::to_string(gold * 3);
    // Undoes what an earlier win left behind: the video payment hides this button, and the plain
    // one disables both.
    if (btnX3Coin) {
        btnX3Coin->gameObject()->SetActive(true);
        btnX3Coin->interactable = true;
    }
    if (btnCollectGold) btnCollectGold->interactable = true;
    SetupRewardEndGame();
    StartCoroutine(IEWaitShowFx());
}

void UiWin::OnClickBtnNoThank() {
    if (isPaid) return;
    // Set before the payment, so another tap during the half second before the screen is left pays
    // nothing.
    isPaid = true;
    if (Profile* wallet = Wallet()) wallet->AddGold(_gold, "end_game");
    if (btnCollectGold) btnCollectGold->interactable = false;
    if (btnX3Coin) btnX3Coin->interactable = false;
    PlayRewardSound();
    StartCoroutine(IEGoLobby(true));
}

void UiWin::OnClickBtnX3Coin() {
    if (isPaid) return;
    // The answer may come after the screen is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    RewardedVideoRequest::Direct(Helper::video_reward_x3_gold_end_game,
                                 [self = engine::Ref<UiWin>(this)](int x) {
                                     if (self) self->OnRewardVideo(x);
                                 });
}

void UiWin::OnRewardVideo(int x) {
    if (x <= 0 && !isShow) return;
    // The plain coins can be taken between the video request and its answer, so the check made at
    // the click is repeated here.
    if (isPaid) {
        engine::Log::Info("UiWin: a video reward after this win was paid; nothing more is paid");
        return;
    }
    isPaid = true;
    if (btnX3Coin) btnX3Coin->gameObject()->SetActive(false);
    if (btnCollectGold) btnCollectGold->interactable = false;
    if (Profile* wallet = Wallet()) wallet->AddGold(_gold * ratioBonus, "video_reward_end_game");
    PlayRewardSound();
    StartCoroutine(IEGoLobby(false));
}

void UiWin::OnRateTurn() {
    GameControl* game = GameControl::Current();
    // The screen holder does the waiting; a coroutine on this screen would tie the prompt to the
    // screen's own life.
    if (UiController* screens = game ? game->Screens() : nullptr)
        screens->ShowRateGameAfter(kRateDelay);
    else
        engine::Log::Error("UiWin: no screen holder to show the rate prompt");
}

engine::Coroutine UiWin::IEWaitShowFx() {
    co_await Yielders::Get(kFxDelay);
    if (objFx) objFx->SetActive(true);
}

engine::Coroutine UiWin::IEGoLobby(bool isShowInter) {
    co_await Yielders::Get(kLobbyDelay);
    OnBackPressed();
    GameControl* game = GameControl::Current();
    if (!game) {
        engine::Log::Error("UiWin: no game manager to load the next level");
        co_return;
    }
    // Comes before LoadLevel, so the interstitial is asked for while the finished level is still
    // the current one. After a video payment isShowInter is false and this step is skipped.
    if (isShowInter) game->ShowInterAds("end_game_win");
    game->LoadLevel();
}

void UiWin::BindFields(engine::Fields<UiWin>& f) {
    f.Inherit<RewardProgress>()
        .Field("btnCollectGold", &UiWin::btnCollectGold)
        .Field("btnX3Coin", &UiWin::btnX3Coin)
        .Field("txtCoin", &UiWin::txtCoin)
        .Field("txtCoinBonus", &UiWin::txtCoinBonus)
        .Field("objFx", &UiWin::objFx)
        .Method("OnClickBtnNoThank", &UiWin::OnClickBtnNoThank)
        .Method("OnClickBtnX3Coin", &UiWin::OnClickBtnX3Coin)
        .Method("OnRewardVideo", &UiWin::OnRewardVideo);
}
