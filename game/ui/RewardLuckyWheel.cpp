/*
 * Fills one slice from its prize data and cancels the wheel's rotation on its picture and number.
 * Init picks the picture and the coin count from the prize type and from what the player owns,
 * using the store's icon table. Start caches the two transforms, and LateUpdate resets them each
 * frame.
 */
#include "game/ui/RewardLuckyWheel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"

void RewardLuckyWheel::Start() {
    if (iconReward) transIcon = iconReward->transform();
    if (txtNumberCoin) tranNumberCoin = txtNumberCoin->transform();
}

void RewardLuckyWheel::LateUpdate() {
    // Both refs are empty until Start has run, or for good if the scene leaves a field unset,
    // hence the test.
    for (const engine::Ref<engine::Transform>& upright : {transIcon, tranNumberCoin})
        if (upright) upright->SetRotation(engine::Quaternion::identity());
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
    PlayerDataManager* store = PlayerData::Store();
    if (!store || !store->dataTexture) {
        engine::Log::Error(name() + ": no player data store or icon table; the slice is not shown");
        return;
    }
    const DataTexture& icons = *store->dataTexture;
    // Switched on first because an earlier Init may have hidden it for an unowned item.
    if (txtNumberCoin) txtNumberCoin->gameObject()->SetActive(true);
    std::string picture;
    int coins = 0;
    if (data.Type == TypeGift::GOLD) {
        picture = icons.IconCoinLuckyWheel;
        coins = data.Amount;
    } else if (const auto kind = ItemKind(data.Type)) {
        // An owned item becomes its coins: a skin with NumberCoinReplace 200 shows the plain coin
        // and "200", without a plus sign.
        if (store->GetUnlockSkin(*kind, data.IdType)) {
            // The hat's coins have the wheel's own coin picture; the skin's and the pet's the plain one.
            picture = *kind == TypeEquipment::HAT ? icons.IconCoinLuckyWheel : icons.IconCoin;
            coins = data.NumberCoinReplace;
        } else {
            // The last branch treats anything but a hat or a skin as a pet, so a further kind from
            // ItemKind would need a case of its own.
            picture = *kind == TypeEquipment::HAT    ? icons.GetIconHat(data.IdType)
                      : *kind == TypeEquipment::SKIN ? icons.GetIconSkin(data.IdType)
                                                     : icons.GetIconPet(data.IdType);
            if (txtNumberCoin) txtNumberCoin->gameObject()->SetActive(false);
        }
    } else {
        return;  // the prizes that grant nothing keep the scene's picture and text
    }
    if (txtNumberCoin) txtNumberCoin->text = std::to_string(coins);
    if (iconReward) {
        // The picture is set before the size, because the native size is that of the current
        // picture.
        iconReward->sprite = picture;
        iconReward->SetNativeSize();
    }
}

void RewardLuckyWheel::BindFields(engine::Fields<RewardLuckyWheel>& f) {
    f.Field("iconReward", &RewardLuckyWheel::iconReward)
        .Field("txtNumberCoin", &RewardLuckyWheel::txtNumberCoin);
}
