// The player data store: typed reads and writes of everything the game remembers between launches, over
// the engine's stored settings. Every read names its default; every write goes through at once. Only the
// level progress record is cached.
#pragma once

#include <memory>
#include <vector>

#include "engine/data/FieldTable.h"
#include "engine/scene/Component.h"
#include "game/data/RewardEndGame.h"
#include "game/flow/DataLevel.h"

class PlayerDataManager : public engine::Component {
public:
    // The end-of-level reward table; none until the scene names one (read as an empty table).
    std::shared_ptr<const DataRewardEndGame> dataRewardEndGame;

    // The cached record, read from "DataLevel" on first use (a fresh one when absent). A stored text that
    // is not a record is logged and read as a fresh record that is not cached, so the next call reads the
    // text again.
    std::shared_ptr<DataLevel> GetDataLevel();
    // Caches the record, writes it under "DataLevel" and raises "DataMaxLevelReached" to its level.
    void SetDataLevel(std::shared_ptr<DataLevel> record);
    // "DataMaxLevelReached", 1 when absent.
    int GetMaxLevelReached() const;
    // Writes the larger of the stored value and currentLevel: the value never goes down.
    void SetMaxLevelReached(int currentLevel);

    // "CurrentRewardEndGame": the index of the end-of-level reward being earned, 0 when absent.
    int GetCurrentIndexRewardEndGame() const;
    // The entries of the reward table; empty without one.
    const std::vector<RewardEndGame>& RewardEndGames() const;
    // "KEY": the key count, 0 when absent. Only the wallet reads it.
    int GetKey() const;
    // "GOLD": the coin balance, 0 when absent. Only the wallet reads and writes it.
    int GetGold() const;
    void SetGold(int balance);
    // "SoundSetting" / "MusicSetting": on only when the stored value is 1 (1 when absent).
    bool GetSoundSetting() const;
    bool GetMusicSetting() const;
    // Empties the draw bag of skin ids for other players, so that the next draw refills it.
    void ClearListIdSkin() { listIdSkin.clear(); }

    static void BindFields(engine::Fields<PlayerDataManager>& f) {
        f.Field("DataRewardEndGame", &PlayerDataManager::dataRewardEndGame);
    }

private:
    std::shared_ptr<DataLevel> dataLevel;
    std::vector<int> listIdSkin;
};
