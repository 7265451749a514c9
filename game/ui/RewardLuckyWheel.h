// One slice of the lucky wheel: the prize's picture and its coins, kept upright while the wheel turns.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/data/DataLuckyWheel.h"

class RewardLuckyWheel : public engine::Component {
public:
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Text> txtNumberCoin;
    // The transforms of the two, taken at the first activation.
    engine::Ref<engine::Transform> transIcon;
    engine::Ref<engine::Transform> tranNumberCoin;

    void Start() override;
    // After the wheel's tween has turned it this frame: the picture and the coins stand upright.
    void LateUpdate() override;
    // Shows the slice: coins show their amount, an item the player owns its replacement coins, an item not
    // yet owned its icon without coins.
    void Init(const DataRewardLuckyWheel& data);

    static void BindFields(engine::Fields<RewardLuckyWheel>& f);
};
