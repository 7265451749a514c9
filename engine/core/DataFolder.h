// Where the player's own files live (settings, saves): the per-user data folder of the XDG base
// directory rules, one subfolder per program.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/<appName>; when XDG_DATA_HOME is unset, empty or not absolute,
    // $HOME/.local/share/<appName>. With HOME unset or empty the account's home from the user database
    // is used; with no home at all an error is logged and the relative path <appName> is returned.
    // Creates nothing.
    static std::filesystem::path Default(std::string_view appName);

    // Creates the folder and any missing parents. True when it exists as a folder afterwards; otherwise
    // logs an error naming the path and returns false.
    static bool EnsureExists(const std::filesystem::path& path);

    // The folder of this run's own files (downloads kept between runs), as a phone engine's persistent
    // data path: set by the program where it opens the settings. Empty when none (tests, tools), and then
    // nothing is kept.
    static void SetPersistent(std::filesystem::path folder);
    static const std::filesystem::path& Persistent();
};

}  // namespace engine
