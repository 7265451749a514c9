// The end-of-level rewards: one item with the wins it takes and the coins given instead when it is owned,
// and the designer's ordered table of them.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/core/TypeEquipment.h"

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::HAT;
    int Id = 0;
    int NumberWin = 0;
    int NumberCoinReplace = 0;

    static void BindFields(engine::Fields<RewardEndGame>& f);
};

// A designer data asset (content/data, engine/data/DataAssets.h) shared by the player data store, the
// win screen and the reward popups. Every entry needs NumberWin of at least 1.
struct DataRewardEndGame {
    std::vector<RewardEndGame> Datas;

    static void BindFields(engine::Fields<DataRewardEndGame>& f);
};
