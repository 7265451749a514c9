// Shared texts of the game (stored-settings keys, rewarded-video placements) and small helpers for time
// texts and the new-day test.
#pragma once

#include <string>

class Helper {
public:
    // Stored-settings keys.
    static constexpr const char* DataLevel = "DataLevel";
    static constexpr const char* DataMaxLevelReached = "DataMaxLevelReached";
    static constexpr const char* DataTypeSkin = "DataTypeSkin";
    static constexpr const char* DataEquipSkin = "DataEquipSkin";
    static constexpr const char* DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr const char* GOLD = "GOLD";
    static constexpr const char* KEY = "KEY";
    static constexpr const char* CurrentRewardEndGame = "CurrentRewardEndGame";
    static constexpr const char* ProcessReceiveEndGame = "ProcessReceiveEndGame";
    static constexpr const char* SoundSetting = "SoundSetting";
    static constexpr const char* MusicSetting = "MusicSetting";

    // Rewarded-video placements.
    static constexpr const char* video_shop_pet = "video_shop_pet";
    static constexpr const char* video_shop_skin = "video_shop_skin";
    static constexpr const char* video_shop_hat = "video_shop_hat";
    static constexpr const char* video_reward_end_game = "video_reward_end_game";
    static constexpr const char* video_reward_chest_key = "video_reward_chest_key";
    static constexpr const char* video_reward_lucky_wheel = "video_reward_lucky_wheel";
    static constexpr const char* video_reward_revive = "video_reward_revive";
    // The placement's text is not the constant's name.
    static constexpr const char* video_reward_x3_gold_end_game = "video_x3_gold_end_game";
    static constexpr const char* video_reward_gift_box = "video_reward_gift_box";

    // "05:07", or "05M 07S" with isSpaceSpecial; a minute count above 99 is written in full.
    static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
    // "03:45", or "03H 45M" with isSpaceSpecial.
    static std::string FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial);
    // True when a whole day has passed from midnight of the stamp's date to now (local time), and for an
    // empty or unreadable stamp. isUnbiasedTime has no effect.
    static bool CheckNewDay(const std::string& stringTimeCheck, bool isUnbiasedTime);
};
