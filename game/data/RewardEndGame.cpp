/*
 * Binds each reward field, and the table that holds the rewards, to the name it has in data, with
 * bounds on the three numbers.
 */
#include "game/data/RewardEndGame.h"

#include "engine/data/FieldTable.h"

void RewardEndGame::BindFields(engine::Fields<RewardEndGame>& f) {
    f.Field("Type", &RewardEndGame::Type)
        .Field("Id", &RewardEndGame::Id)
        .Range(0, 10000)
        .Field("NumberWin", &RewardEndGame::NumberWin)
        .Range(0, 10000)
        .Field("NumberCoinReplace", &RewardEndGame::NumberCoinReplace)
        .Range(0, 1000000);
}

void DataRewardEndGame::BindFields(engine::Fields<DataRewardEndGame>& f) {
    f.Field("Datas", &DataRewardEndGame::Datas);
}
