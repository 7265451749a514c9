// Settings of the build that the game reads at run time: the store listing's application identifier and
// the store link made from it. The identifier is "store_package_name" in content/config/build.json; it
// is a setting of its own, apart from the cross-promotion identity (ConfigGame).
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

    // Forgets the value read (tests, another content folder).
    static void Reset();
};
