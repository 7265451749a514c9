#include "game/data/DataLevel.h"

std::string ToString(LevelType type) {
    for (const auto& [value, name] : EnumNames(type))
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

bool IsDefined(LevelType type) {
    for (const auto& [value, name] : EnumNames(type))
        if (value == type) return true;
    return false;
}

std::string DataLevel::ToString() const {
    const auto piece = [](const char* name, const std::string& value, bool last = false) {
        return std::string(name) + ": " + value + (last ? "" : ", ");
    };
    return piece("level", std::to_string(level)) + piece("levelType", ::ToString(levelType)) +
           piece("levelCountToBonus", std::to_string(levelCountToBonus)) +
           piece("bonusStepInterstitialIndex", std::to_string(bonusStepInterstitialIndex)) +
           piece("bonusLevelIndex", std::to_string(bonusLevelIndex)) +
           piece("displayLevel", std::to_string(displayLevel)) +
           piece("isKeyCollected", isKeyCollected ? "True" : "False", true);
}
