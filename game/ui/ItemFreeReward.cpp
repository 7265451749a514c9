/*
 * Fills in one milestone of the spin bar and grants its item when enough videos have been watched.
 * Init reads ownership from the store, unlocks a newly reached item, and then picks background,
 * icon and position from the result. Later calls find the item owned and do not grant it again.
 */
#include "game/ui/ItemFreeReward.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardProgress.h"
#include "game/ui/UiController.h"

void ItemFreeReward::Init(const RewardEndGame& data) {
    PlayerDataManager* store = PlayerData::Store();
    if (!store) {
        engine::Log::Error(name() + ": no player data store; the milestone is not shown");
        return;
    }
    if (txtNumberSpin) txtNumberSpin->text = std::to_string(data.NumberWin);
    received_ = store->GetUnlockSkin(data.Type, data.Id);
    if (!received_ && store->GetNumberWatchVideoSpin() >= data.NumberWin) {
        // The popup shows the item before it is owned, so it shows the item and not its coins.
        GameControl* game = GameControl::Current();
        if (UiController* screens = game ? game->Screens() : nullptr)
            screens->OpenPopupReward({data.Type, data.Id, 0, data.NumberCoinReplace},
                                     TypeDialogReward::LUCKY_WHEEL);
        store->SetUnlockSkin(data.Type, data.Id);
        // Updated at once, so the background chosen below already shows the milestone as received.
        received_ = true;
    }
    // Sprite 0 is for received, 1 for still open; a shorter list leaves the background unchanged.
    const std::size_t background = received_ ? 0 : 1;
    if (imgBg && background < listSprBg.size()) imgBg->sprite = listSprBg[background];
    if (icon && store->dataTexture) {
        icon->sprite = RewardPicture(data, false, *store->dataTexture);
        icon->SetNativeSize();
    }
    // Places the milestone in proportion to its spins: half of kBarSpins lands at half of
    // WidthBar.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {WidthBar * static_cast<float>(data.NumberWin) / DataLuckyWheel::kBarSpins,
                                  10};
}

void ItemFreeReward::BindFields(engine::Fields<ItemFreeReward>& f) {
    f.Field("icon", &ItemFreeReward::icon)
        .Field("txtNumberSpin", &ItemFreeReward::txtNumberSpin)
        .Field("imgBg", &ItemFreeReward::imgBg)
        .Field("listSprBg", &ItemFreeReward::listSprBg)
        .Field("WidthBar", &ItemFreeReward::WidthBar);
}
