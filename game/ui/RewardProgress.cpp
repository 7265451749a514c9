/*
 * Turns a win into stored progress and its display. SetupRewardEndGame reads the reward index and
 * win count from the player data store, writes the new count back, and then either gives the rate
 * prompt its turn or schedules the reward popup. The bar, the icon and the percentage are animated
 * last, from the progress of this win, even when the stored count has already been reset. The
 * index is not advanced here: PopupRewardEndGame does that when the offer is taken or given up.
 */
#include "game/ui/RewardProgress.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/TypeDialogReward.h"
#include "game/ui/UiController.h"

std::string RewardPicture(const RewardEndGame& reward, bool owned, const DataTexture& icons) {
    if (owned) return icons.IconCoin;
    switch (reward.Type) {
        case TypeEquipment::HAT:
            return icons.GetIconHat(reward.Id);
        case TypeEquipment::SKIN:
            return icons.GetIconSkin(reward.Id);
        case TypeEquipment::PET:
            return icons.GetIconPet(reward.Id);
        case TypeEquipment::SKILL:
            return icons.GetIconSkill(reward.Id);
    }
    // Reached only by a value outside the listed kinds, such as a number from bad data cast to the
    // enum. An owned reward returns earlier, so its kind is not checked.
    throw std::invalid_argument("RewardPicture: " + std::to_string(static_cast<int>(reward.Type)) +
                                " is not a kind of item");
}

void RewardProgress::SetupRewardEndGame() {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) {
        engine::Log::Error(name() + ": no player data store; the reward progress is not shown");
        return;
    }
    if (!dataRewards || dataRewards->Datas.empty()) {
        engine::Log::Error(name() + ": the reward table is missing or empty; no win is counted");
        return;
    }
    // Hidden up front, since the previous reward may have been an owned one; it is switched on
    // again below if this one is too.
    if (txtCoinReward) txtCoinReward->gameObject()->SetActive(false);

    int index = store->GetCurrentIndexRewardEndGame();
    // The index runs one past the table after the last reward is done. The reset is written back,
    // so that the popup's later increment starts from 0 and not from the old value.
    if (index < 0 || static_cast<size_t>(index) >= dataRewards->Datas.size()) {
        index = 0;
        store->SetCurrentIndexRewardEndGame(0);
    }
    const RewardEndGame& reward = dataRewards->Datas[static_cast<size_t>(index)];

    const bool owned = store->GetUnlockSkin(reward.Type, reward.Id);
    if (store->dataTexture) {
        const std::string picture = RewardPicture(reward, owned, *store->dataTexture);
        for (engine::Image* image : {iconReward.get(), iconRewardBg.get()}) {
            if (!image) continue;
            image->sprite = picture;
            image->SetNativeSize();
        }
    } else {
        engine::Log::Error(name() + ": the player data store has no icons; the reward picture is left");
    }
    if (owned && txtCoinReward) {
        txtCoinReward->text = "+" + std::to_string(reward.NumberCoinReplace);
        txtCoinReward->gameObject()->SetActive(true);
    }

    // A goal below one win would never be reached by counting; it counts as one.
    int goal = reward.NumberWin;
    if (goal < 1) {
        engine::Log::Error(name() + ": reward " + std::to_string(index) + " needs " + std::to_string(goal) +
                           " wins; counted as 1");
        goal = 1;
    }
    int counted = store->GetProcessReceiveRewardEndGame();
    if (counted < 0) {
        engine::Log::Error(name() + ": stored \"ProcessReceiveEndGame\" is " + std::to_string(counted) +
                           "; counted from 0");
        counted = 0;
    }
    // Saturating, so a huge stored count stays at the largest int instead of overflowing to a
    // negative one.
    const int progress = engine::SaturatingAdd(counted, 1);
    // Stored before the goal is checked, so an unfinished reward keeps its wins. With a goal of 3
    // and 1 counted, 2 is stored and the bar goes to two thirds; the next win makes 3, and the
    // branch below puts the count back to 0.
    store->SetProcessReceiveRewardEndGame(progress);
    if (progress < goal) {
        const int rateLevel = ZorvikRemoteConfig::GetIntConfig(ZorvikRemoteConfig::kConfigShowRateGame, 1000);
        if (engine::PlayerPrefs::GetInt(kShowRate, 0) == 0 &&
            store->GetDataLevel()->GetDisplayLevel() >= rateLevel) {
            // The flag is set before the hook runs, so the prompt gets its turn once, whatever
            // OnRateTurn does with it. A win that completes the reward does not use up the turn.
            engine::PlayerPrefs::SetInt(kShowRate, 1);
            OnRateTurn();
        }
    } else {
        store->SetProcessReceiveRewardEndGame(0);
        // The count is spent now: the offer must come even if this screen closes within the wait.
        GameControl* game = GameControl::Current();
        // The wait is handed to the screen holder and not run on this component, which may be
        // closed by then.
        if (UiController* screens = game ? game->Screens() : nullptr)
            screens->OpenPopupRewardAfter(kShowRewardDelay, reward, TypeDialogReward::END_GAME);
        else
            engine::Log::Error(name() + ": no screen holder to offer the reward");
    }

    // A stored count past the goal (the table changed under it) shows a full bar, not more.
    const float ratio = engine::Mathf::Clamp01(static_cast<float>(progress) / static_cast<float>(goal));
    for (engine::Image* image : {imgProcessReward.get(), iconReward.get()}) {
        if (!image) continue;
        // The fill restarts from empty at each showing, while the percentage text continues from
        // the number last displayed.
        image->SetFillAmount(0);
        engine::UiTweens::FillAmount(*image, ratio, kFillSeconds);
    }
    // The cast cuts the fraction off: 2 of 3 wins gives 66, not 67. The field must be set before
    // SetPercentReward, because the tween's completion shows percentReward and not the argument.
    percentReward = static_cast<int>(ratio * 100.0f);
    SetPercentReward(percentReward);
}

void RewardProgress::SetPercentReward(int percent) {
    // One tween is built and then reused; SetAutoKill(false) keeps it alive after it completes, so
    // later calls only change its ends. The percent given to To matters only for that first run,
    // and is set again below.
    if (!tweenCoin.IsActive()) {
        tweenCoin = engine::Tweens::To(
                        *this, [this] { return tmpPercent; },
                        [this](int value) {
                            tmpPercent = value;
                            ShowPercent(value);
                        },
                        percent, kFillSeconds)
                        .SetAutoKill(false)
                        .OnComplete([this] {
                            tmpPercent = percentReward;
                            ShowPercent(percentReward);
                        });
    }
    // Starting from tmpPercent avoids a jump when a count is interrupted. After a full bar the
    // text runs backwards: from 100 down to 33 for the first of 3 wins.
    tweenCoin.ChangeStartValue(tmpPercent).ChangeEndValue(percent).Play();
}

void RewardProgress::ShowPercent(int percent) {
    if (txtProcessReward) txtProcessReward->text = std::to_string(percent) + "%";
}

void RewardProgress::BindFields(engine::Fields<RewardProgress>& f) {
    f.Inherit<UICanvas>()
        .Field("iconRewardBg", &RewardProgress::iconRewardBg)
        .Field("iconReward", &RewardProgress::iconReward)
        .Field("imgProcessReward", &RewardProgress::imgProcessReward)
        .Field("txtProcessReward", &RewardProgress::txtProcessReward)
        .Field("txtCoinReward", &RewardProgress::txtCoinReward)
        .Field("dataRewards", &RewardProgress::dataRewards);
}
