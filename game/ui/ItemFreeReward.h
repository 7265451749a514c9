// One milestone gift under the lucky wheel: its item, the spin count that earns it, and a background
// that says whether it has been received. Showing a reached milestone grants it.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/data/RewardEndGame.h"

class ItemFreeReward : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtNumberSpin;
    engine::Ref<engine::Image> imgBg;
    // Backgrounds: 0 received, 1 not yet.
    std::vector<std::string> listSprBg;
    // The milestone bar's length, along which the cell sits at its spin count.
    float WidthBar = 630;

    // Shows the milestone; when the total spin count has reached it and the item is not owned yet, opens
    // the reward popup for it and unlocks it (owned and equipped).
    void Init(const RewardEndGame& data);
    // Whether the last Init showed the milestone as received.
    bool received() const { return received_; }

    static void BindFields(engine::Fields<ItemFreeReward>& f);

private:
    bool received_ = false;
};
