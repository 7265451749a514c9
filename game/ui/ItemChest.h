// One chest of the key-chest popup. Opened with a key, it shows what it held: 100 to 249 coins, or the
// popup's grand prize when it is the first chest opened after a video (the prize's replacement coins when
// the item is already owned).
#pragma once

#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/RewardEndGame.h"

class PopupChestKey;

class ItemChest : public engine::Component {
public:
    // The closed chest; hidden once opened.
    engine::Ref<engine::Button> btnChest;
    // The grand prize inside an opened chest.
    engine::Ref<engine::Image> imgIconReward;
    // The coin pile inside an opened chest.
    engine::Ref<engine::GameObject> objRewardCoin;
    // "+{0}" with the coins found.
    engine::Ref<engine::Text> txtAmountCoin;
    engine::Ref<PopupChestKey> popupChestKey;
    // The grand prize.
    RewardEndGame _reward;

    // The coins a chest without the prize holds: kMinCoins up to kMaxCoins, both included.
    static constexpr int kMinCoins = 100;
    static constexpr int kMaxCoins = 249;

    // Binds the chest's button.
    void Start() override;
    // Closes the chest for a new opening of `popup` with `reward` as the grand prize.
    void Init(PopupChestKey* popup, const RewardEndGame& reward);
    // Opens the chest with a key: "Not Enough Key" without one.
    void OnClickBtnChest();

    static void BindFields(engine::Fields<ItemChest>& f);

private:
    void ShowCoins(int coins);
    void ShowPrizePicture(const std::string& picture);
};
