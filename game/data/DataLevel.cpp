/*
 * Turns the level record and its level type into text. A type outside the enumeration prints as
 * its number, so a record with an unknown stored type can still be printed.
 */
#include "game/data/DataLevel.h"

#include "engine/data/EnumNames.h"

std::string ToString(LevelType type) {
    const auto name = engine::EnumName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

bool IsDefined(LevelType type) {
    return engine::EnumName(type).has_value();
}

std::string DataLevel::ToString() const {
    const auto piece = [](const char* name, const std::string& value, bool last = false) {
        return std::string(name) + ": " + value + (last ? "" : ", ");
    };
    // The leading :: is needed: inside the class, plain ToString finds the member without
    // parameters, which hides the free function.
    return piece("level", std::to_string(level)) + piece("levelType", ::ToString(levelType)) +
           piece("levelCountToBonus", std::to_string(levelCountToBonus)) +
           piece("bonusStepInterstitialIndex", std::to_string(bonusStepInterstitialIndex)) +
           piece("bonusLevelIndex", std::to_string(bonusLevelIndex)) +
           piece("displayLevel", std::to_string(displayLevel)) +
           piece("isKeyCollected", isKeyCollected ? "True" : "False", true);
}
