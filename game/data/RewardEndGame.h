// The end-of-level rewards: one item with the wins it takes and the coins given instead when it is owned,
// and the designer's ordered table of them.
#pragma once

#include <vector>

#include "engine/data/FieldTable.h"
#include "game/shop/TypeEquipment.h"

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::HAT;
    int Id = 0;
    int NumberWin = 0;
    int NumberCoinReplace = 0;

    static void BindFields(engine::Fields<RewardEndGame>& f) {
        f.Field("Type", &RewardEndGame::Type)
            .Field("Id", &RewardEndGame::Id)
            .Field("NumberWin", &RewardEndGame::NumberWin)
            .Field("NumberCoinReplace", &RewardEndGame::NumberCoinReplace);
    }
};

// A named asset (engine/assets/Assets.h) shared by the player data store, the win screen and the reward
// popups.
struct DataRewardEndGame {
    std::vector<RewardEndGame> Datas;
};
