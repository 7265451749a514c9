// Settings of the build that the game reads at run time: the store listing's application identifier and
// the store link made from it, the version, and the attribution service's developer key. The identifier is
// "store_package_name" and the key "appsflyer_devkey" in content/config/build.json; the identifier is a
// setting of its own, apart from the cross-promotion identity (ConfigGame).
#pragma once

#include <string>

class ZorvikConfig {
public:
    // The store listing's application identifier, read from the current world's content folder on first
    // use. A missing or bad setting is logged and gives kDefaultPackageName.
    static const std::string& package_name();
    static constexpr const char* kDefaultPackageName = "";
    // "market://details?id=" followed by package_name(): the game's page in the store.
    static std::string OPEN_LINK_RATE();
    static constexpr const char* VersionName = "1.0.1";
    // The "app_version" user property.
    static constexpr int versionCode = 20001;
    // The attribution service's developer key, a setting (empty when unset); the game's code does not use
    // it.
    static const std::string& Appsflyer_Devkey();

    // Forgets the values read (tests, another content folder).
    static void Reset();
};
