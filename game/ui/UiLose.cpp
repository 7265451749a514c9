/*
 * Offers a revive or a retry after a lost run. Opening the screen starts the countdown, whose end
 * hides the revive button while the retry stays. A revive goes from the button through the video
 * request to IEWaitRevive, which revives the game and then closes the screen.
 */
#include "game/ui/UiLose.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/core/Yielders.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardedVideoRequest.h"

void UiLose::Start() {
    if (btnRetry) btnRetry->onClick.Add([this] { OnClickBtnRetry(); });
    if (btnSkipLevel) btnSkipLevel->onClick.Add([this] { OnClickBtnRevive(); });
}

void UiLose::Show(bool _isShown, bool /*isHideMain*/) {
    UICanvas::Show(_isShown, false);
    // Tests the state the base has just settled. It also runs when the base returned early for a
    // screen already shown, which is how reopening restarts the countdown.
    if (isShow) StartCountdown();
}

void UiLose::StartCountdown() {
    // The old tween goes first, or its completion would hide the button during the new countdown.
    tween.Kill();
    if (btnSkipLevel) btnSkipLevel->gameObject()->SetActive(true);
    if (!imgSkipLevelBg) {
        engine::Log::Error("UiLose: no countdown ring; the revive stays offered");
        return;
    }
    imgSkipLevelBg->SetFillAmount(0);
    // Linear, so the ring shows the share of time gone: 4 s of 10 fill it to 0.4.
    tween = engine::UiTweens::FillAmount(*imgSkipLevelBg, 1, kCountdownSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] {
                    if (btnSkipLevel) btnSkipLevel->gameObject()->SetActive(false);
                });
}

void UiLose::OnClickBtnRetry() {
    OnBackPressed();
    if (GameControl* game = GameControl::Current()) {
        game->ShowInterAds("end_game_lose");
        game->LoadLevel();
    } else {
        engine::Log::Error("UiLose: no game manager to reload the level");
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void UiLose::OnClickBtnRevive() {
    if (imgSkipLevelBg && imgSkipLevelBg->fillAmount() == 1.0f) return;
    // The reward is reported later, so the handler holds a Ref and tests it instead of using a
    // bare this.
    RewardedVideoRequest::Direct(Helper::video_reward_revive, [self = engine::Ref<UiLose>(this)](int) {
        if (self) self->StartCoroutine(self->IEWaitRevive());
    });
}

void UiLose::OnReward(int x) {
    if (x > 0 || isShow) StartCoroutine(IEWaitRevive());
}

engine::Coroutine UiLose::IEWaitRevive() {
    co_await Yielders::Get(kReviveDelay);
    if (GameControl* game = GameControl::Current()) game->Revive();
    OnBackPressed();
}

void UiLose::BindFields(engine::Fields<UiLose>& f) {
    f.Inherit<UICanvas>()
        .Field("btnRetry", &UiLose::btnRetry)
        .Field("btnSkipLevel", &UiLose::btnSkipLevel)
        .Field("imgSkipLevelBg", &UiLose::imgSkipLevelBg)
        .Method("OnClickBtnRetry", &UiLose::OnClickBtnRetry)
        .Method("OnClickBtnRevive", &UiLose::OnClickBtnRevive)
        .Method("OnReward", &UiLose::OnReward);
}
