#include "game/services/ZorvikRemoteConfig.h"

bool ZorvikRemoteConfig::GetBoolConfig(std::string_view /*key*/, bool defaultValue) {
    return defaultValue;
}

int ZorvikRemoteConfig::GetIntConfig(std::string_view /*key*/, int defaultValue) {
    return defaultValue;
}
