// The build's constant settings. Only the version code (the "app_version" user property) and the rate
// link are read at run time; the others are kept as the build carries them.
#pragma once

#include <string>

class ZorvikConfig {
public:
    // The application identifier of the store link; a setting of its own, apart from the cross-promotion
    // identity (ConfigGame::package_name), though the two are the same in this build.
    static constexpr const char* package_name = "com.zorvik.threelanerunner";
    static constexpr const char* VersionName = "1.0.1";
    static constexpr int versionCode = 20001;
    // The store page of this game, opened by the rate buttons.
    static inline const std::string OPEN_LINK_RATE = std::string("market://details?id=") + package_name;
    // The attribution service's developer key: a made-up placeholder of the right shape (22 letters and
    // digits); the game's code does not read it.
    static constexpr const char* Appsflyer_Devkey = "Zq4TnW8rKd2LmP6vXc9BsJ";
};
