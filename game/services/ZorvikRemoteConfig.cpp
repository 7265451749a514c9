#include "game/services/ZorvikRemoteConfig.h"

bool ZorvikRemoteConfig::GetBoolConfig(std::string_view /*key*/, bool defaultValue) {
    return defaultValue;
}
