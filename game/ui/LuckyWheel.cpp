#include "game/ui/LuckyWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/services/NotificationManager.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiController.h"
#include "game/ui/UiEvents.h"

namespace {
PlayerDataManager* Store() {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) engine::Log::Error("LuckyWheel: no player data store");
    return store;
}

const DataLuckyWheel& Table(const PlayerDataManager& store) {
    static const DataLuckyWheel none;
    return store.dataLuckyWheel ? *store.dataLuckyWheel : none;
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

void PlayButtonSound() {
    if (SoundManager* sound = Sound()) sound->PlaySoundButton();
}

void PayCoins(int amount) {
    if (Profile* wallet = PlayerData::Wallet()) wallet->AddGold(amount, "lucky_wheel");
    if (SoundManager* sound = Sound()) sound->PlaySoundReward();
}

// Seconds left of the wait that began at the stored free spin; an unreadable stamp is logged and the wait
// taken as over, so the player is never locked out of the free spin.
float FreeSpinSecondsLeft(const std::string& stamp) {
    const auto last = engine::DateTime::TryParse(stamp);
    if (!last) {
        engine::Log::Error("LuckyWheel: stored \"TimeSpinFreeWheel\" '" + stamp +
                           "' is not a time stamp (MM/dd/yyyy HH:mm:ss); the free spin is due");
        return 0;
    }
    return LuckyWheel::kFreeSpinSeconds - static_cast<float>((engine::Clock::Now() - *last).TotalSeconds());
}
}  // namespace

void LuckyWheel::Start() {
    if (btnFreeSpin) btnFreeSpin->onClick.Add([this] { OnClickBtnFreeSpin(); });
    if (btnVideoSpin) btnVideoSpin->onClick.Add([this] { OnClickBtnVideoSpin(); });
}

void LuckyWheel::Update() {
    if (!isShow && !isCoutdown) return;
    _time += engine::Time::unscaledDeltaTime();
    if (_time < 1) return;
    totalTimeReset -= 1;
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        isCoutdown = false;
        SetUsable(btnFreeSpin, !spinning);
        ShowClock(false);
    }
    WriteClock();
    _time = 0;
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (isShow) Init();
}

void LuckyWheel::OnBackPressed() {
    UICanvas::OnBackPressed();
    PlayButtonSound();
}

void LuckyWheel::Init() {
    PlayerDataManager* store = Store();
    if (!store) return;
    const DataLuckyWheel& table = Table(*store);
    isCoutdown = false;

    const std::size_t slices = std::min(listItemRewards.size(), table.ListDataRewrds.size());
    if (listItemRewards.size() != table.ListDataRewrds.size())
        engine::Log::Error("LuckyWheel: " + std::to_string(listItemRewards.size()) + " slice displays for " +
                           std::to_string(table.ListDataRewrds.size()) + " slices");
    for (std::size_t i = 0; i < slices; ++i)
        if (listItemRewards[i]) listItemRewards[i]->Init(table.ListDataRewrds[i]);

    const bool freeSpin = store->GetFreeSpin();
    SetUsable(btnFreeSpin, freeSpin);

    const std::size_t cells = std::min(listItemFreeSpin.size(), table.ListDataReceiveFrees.size());
    if (listItemFreeSpin.size() != table.ListDataReceiveFrees.size())
        engine::Log::Error("LuckyWheel: " + std::to_string(listItemFreeSpin.size()) +
                           " milestone cells for " + std::to_string(table.ListDataReceiveFrees.size()) +
                           " milestones");
    for (std::size_t i = 0; i < cells; ++i)
        if (listItemFreeSpin[i]) listItemFreeSpin[i]->Init(table.ListDataReceiveFrees[i]);
    const int spins = store->GetNumberWatchVideoSpin();
    if (txtNumberWatchVideo) txtNumberWatchVideo->text = std::to_string(spins);
    const float filled = std::min(static_cast<float>(spins) / DataLuckyWheel::kBarSpins, 1.0f);
    if (rectPointNumberWatchVideoSpin)
        rectPointNumberWatchVideoSpin->anchoredPosition = {WidthBar * filled, 55};
    if (imgBarProcessWatchVideo) imgBarProcessWatchVideo->SetFillAmount(filled);

    if (!freeSpin) {
        totalTimeReset = FreeSpinSecondsLeft(store->GetTimeLoginSpinFreeWheel());
        if (totalTimeReset <= 0) {
            totalTimeReset = 0;
            ShowClock(false);
            SetUsable(btnFreeSpin, true);
        } else {
            isCoutdown = true;
            WriteClock();
            ShowClock(true);
        }
    }

    if (Helper::CheckNewDay(store->GetTimeLoginSpinVideo(), false)) {
        store->SetNumberWatchDailyVideo(table.NumberSpinDaily);
        store->SetTimeLoginSpinVideo(engine::Clock::Now().ToString());
    }
    const int daily = store->GetNumberWatchDailyVideo();
    if (txtNumberDaily) txtNumberDaily->text = std::to_string(daily);
    SetUsable(btnVideoSpin, daily > 0);
}

void LuckyWheel::OnClickBtnFreeSpin() {
    PlayButtonSound();
    PlayerDataManager* store = Store();
    if (!store) return;
    store->SetFreeSpin(false);
    store->SetTimeLoginSpinFreeWheel(engine::Clock::Now().ToString());
    StartRotateWheel(true);
    isCoutdown = true;
    totalTimeReset = kFreeSpinSeconds;
    if (NotificationManager* reminders = NotificationManager::Instance()) reminders->SendNotiLuckyWheel();
}

void LuckyWheel::OnClickBtnVideoSpin() {
    PlayButtonSound();
    RewardedVideoRequest::Waited(*this, Helper::video_reward_lucky_wheel,
                                 [self = engine::Ref<LuckyWheel>(this)](int amount) {
                                     if (self) self->OnRewardVideo(amount);
                                 });
}

void LuckyWheel::OnRewardVideo(int amount) {
    if (amount > 0 || isShow) StartRotateWheel(false);
}

float LuckyWheel::TargetAngle(int slot) {
    return -360.0f / NUMBER_PIECE_OF_WHEEL * static_cast<float>(NUMBER_PIECE_OF_WHEEL - slot) -
           360.0f * NUMBER_ROTATE_AROUND;
}

void LuckyWheel::StartRotateWheel(bool free) {
    PlayerDataManager* store = Store();
    if (!store) return;
    if (SoundManager* sound = Sound()) sound->PlaySoundSpin();
    spinning = true;
    SetUsable(btnFreeSpin, false);
    SetUsable(btnVideoSpin, false);
    slotWheel = Table(*store).GetIdLuckyWheel();
    angleTarget = {0, 0, TargetAngle(slotWheel)};
    UiEvents::wheelSpun.Invoke(slotWheel);
    if (wheel) {
        // Each Euler angle goes the whole way, so the five whole turns show.
        engine::Tweens::Rotate(*wheel, angleTarget, TIME_ROTATE, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([self = engine::Ref<LuckyWheel>(this)] {
                if (self) self->OnCompleteRotate();
            });
    } else {
        engine::Log::Error("LuckyWheel: no wheel to turn; the prize is given at once");
        OnCompleteRotate();
    }
    if (!free) store->SetNumberWatchDailyVideo(std::max(store->GetNumberWatchDailyVideo() - 1, 0));
    store->SetNumberWatchVideoSpin(store->GetNumberWatchVideoSpin() + 1);
}

void LuckyWheel::OnCompleteRotate() {
    spinning = false;
    PlayerDataManager* store = Store();
    if (!store) return;
    const DataLuckyWheel& table = Table(*store);
    if (slotWheel >= 0 && static_cast<std::size_t>(slotWheel) < table.ListDataRewrds.size()) {
        const DataRewardLuckyWheel& slice = table.ListDataRewrds[static_cast<std::size_t>(slotWheel)];
        if (slice.Type == TypeGift::GOLD) {
            PayCoins(slice.Amount);
        } else if (const auto kind = ItemKind(slice.Type)) {
            if (store->GetUnlockSkin(*kind, slice.IdType)) {
                PayCoins(slice.NumberCoinReplace);
            } else {
                // Opened before the item is owned, so the popup shows the item itself.
                GameControl* game = GameControl::Current();
                if (UiController* screens = game ? game->Screens() : nullptr)
                    screens->OpenPopupReward({*kind, slice.IdType, 0, slice.NumberCoinReplace},
                                             TypeDialogReward::LUCKY_WHEEL);
                store->SetUnlockSkin(*kind, slice.IdType);
            }
        }
    }
    Init();
}

void LuckyWheel::SetUsable(const engine::Ref<engine::Button>& button, bool usable) const {
    if (button) button->interactable = usable && !spinning;
}

void LuckyWheel::ShowClock(bool shown) {
    if (objClockFreeSpin) objClockFreeSpin->SetActive(shown);
}

void LuckyWheel::WriteClock() {
    if (!txtClockFreeSpin) return;
    const auto seconds = static_cast<long long>(std::max(totalTimeReset, 0.0f));
    txtClockFreeSpin->text = Helper::FormatTimeIgnoreSecond(static_cast<int>(seconds / 3600),
                                                            static_cast<int>(seconds / 60 % 60), true);
}

void LuckyWheel::BindFields(engine::Fields<LuckyWheel>& f) {
    f.Inherit<UICanvas>()
        .Field("wheel", &LuckyWheel::wheel)
        .Field("btnFreeSpin", &LuckyWheel::btnFreeSpin)
        .Field("btnVideoSpin", &LuckyWheel::btnVideoSpin)
        .Field("listItemRewards", &LuckyWheel::listItemRewards)
        .Field("listItemFreeSpin", &LuckyWheel::listItemFreeSpin)
        .Field("txtNumberDaily", &LuckyWheel::txtNumberDaily)
        .Field("rectPointNumberWatchVideoSpin", &LuckyWheel::rectPointNumberWatchVideoSpin)
        .Field("txtNumberWatchVideo", &LuckyWheel::txtNumberWatchVideo)
        .Field("imgBarProcessWatchVideo", &LuckyWheel::imgBarProcessWatchVideo)
        .Field("objClockFreeSpin", &LuckyWheel::objClockFreeSpin)
        .Field("txtClockFreeSpin", &LuckyWheel::txtClockFreeSpin)
        .Field("WidthBar", &LuckyWheel::WidthBar)
        .Method("OnClickBtnFreeSpin", &LuckyWheel::OnClickBtnFreeSpin)
        .Method("OnClickBtnVideoSpin", &LuckyWheel::OnClickBtnVideoSpin);
}
