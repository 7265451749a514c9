// The level progress record: which level scene the player is on, the number shown to the player and the
// kind of level. Stored as JSON under "DataLevel" by the player data store.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/json/JsonFields.h"

enum class LevelType { Bonus = 0, Tutorial = 1, NormalLevel = 2 };

constexpr auto EnumNames(LevelType) {
    return std::array{std::pair{LevelType::Bonus, "Bonus"}, std::pair{LevelType::Tutorial, "Tutorial"},
                      std::pair{LevelType::NormalLevel, "NormalLevel"}};
}

class DataLevel {
public:
    // 1-based number of the current level; chooses the level scene.
    int GetLevel() const { return level; }
    void SetLevel(int value) { level = value; }
    LevelType GetLevelType() const { return levelType; }
    void SetLevelType(LevelType value) { levelType = value; }
    // Reserved for bonus levels: stored and printed only.
    int GetLevelCountToBonus() const { return levelCountToBonus; }
    void SetLevelCountToBonus(int value) { levelCountToBonus = value; }
    int GetBonusStepInterstitialIndex() const { return bonusStepInterstitialIndex; }
    void SetBonusStepInterstitialIndex(int value) { bonusStepInterstitialIndex = value; }
    int GetBonusLevelIndex() const { return bonusLevelIndex; }
    void SetBonusLevelIndex(int value) { bonusLevelIndex = value; }
    // The number shown to the player; one more with every won level.
    int GetDisplayLevel() const { return displayLevel; }
    void SetDisplayLevel(int value) { displayLevel = value; }
    bool IsKeyCollected() const { return isKeyCollected; }
    void SetKeyCollected(bool value) { isKeyCollected = value; }

    // "level: 1, levelType: NormalLevel, ..., isKeyCollected: False".
    std::string ToString() const;

private:
    friend constexpr auto EngineJsonFields(const DataLevel*);

    int level = 1;
    LevelType levelType = LevelType::NormalLevel;
    int levelCountToBonus = -1;
    int bonusStepInterstitialIndex = -1;
    int bonusLevelIndex = 0;
    int displayLevel = 1;
    bool isKeyCollected = false;
};

ENGINE_JSON_RECORD(DataLevel, level, levelType, levelCountToBonus, bonusStepInterstitialIndex,
                   bonusLevelIndex, displayLevel, isKeyCollected)

// The enumeration's name, or its number for a value outside it (as a stored record may hold).
std::string ToString(LevelType type);
// True for the enumeration's own values; a stored record may hold any integer.
bool IsDefined(LevelType type);
