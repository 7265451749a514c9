#include "game/data/PlayerDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/Helper.h"

using engine::PlayerPrefs;

std::shared_ptr<DataLevel> PlayerDataManager::GetDataLevel() {
    if (dataLevel) return dataLevel;
    const std::string text = PlayerPrefs::GetString(Helper::DataLevel, "");
    auto record = std::make_shared<DataLevel>();
    if (!text.empty()) {
        if (const engine::JsonResult read = engine::FromJsonOverwrite(text, *record); !read) {
            engine::Log::Error(std::string("Stored \"") + Helper::DataLevel + "\" is not a level record (" +
                               read.error + "); a fresh record is used until the next level is won");
            return std::make_shared<DataLevel>();
        }
    }
    dataLevel = record;
    return dataLevel;
}

void PlayerDataManager::SetDataLevel(std::shared_ptr<DataLevel> record) {
    dataLevel = std::move(record);
    PlayerPrefs::SetString(Helper::DataLevel, engine::ToJson(*dataLevel));
    SetMaxLevelReached(dataLevel->GetLevel());
}

int PlayerDataManager::GetMaxLevelReached() const {
    return PlayerPrefs::GetInt(Helper::DataMaxLevelReached, 1);
}

void PlayerDataManager::SetMaxLevelReached(int currentLevel) {
    PlayerPrefs::SetInt(Helper::DataMaxLevelReached, std::max(GetMaxLevelReached(), currentLevel));
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::CurrentRewardEndGame, 0);
}

const std::vector<RewardEndGame>& PlayerDataManager::RewardEndGames() const {
    static const std::vector<RewardEndGame> none;
    return dataRewardEndGame ? dataRewardEndGame->Datas : none;
}

int PlayerDataManager::GetGold() const {
    return PlayerPrefs::GetInt(Helper::GOLD, 0);
}

void PlayerDataManager::SetGold(int balance) {
    PlayerPrefs::SetInt(Helper::GOLD, balance);
}

int PlayerDataManager::GetKey() const {
    return PlayerPrefs::GetInt(Helper::KEY, 0);
}

bool PlayerDataManager::GetSoundSetting() const {
    return PlayerPrefs::GetInt(Helper::SoundSetting, 1) == 1;
}

bool PlayerDataManager::GetMusicSetting() const {
    return PlayerPrefs::GetInt(Helper::MusicSetting, 1) == 1;
}
