// The command line of the game's program: which content and data folders, how long to run, the input
// script, the event log, how the ad stand-in behaves, whether the device is online and has local
// notifications, and remote configuration values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/net/Reachability.h"
#include "sdk/ads/AdSettings.h"

namespace session {

// A headless run's length when --seconds is not given.
constexpr double kHeadlessSeconds = 60;

struct Options {
    bool headless = false;
    bool help = false;
    std::string contentDir;  // the folder with build.json and the scenes
    std::string dataDir;     // empty: the per-user data folder of the program
    // The stored settings live in this process's memory and are never written to the data folder: for a
    // tool that runs many copies of one run side by side (the level solver's forked branches).
    bool settingsInMemory = false;
    std::optional<std::uint32_t> seed;
    // How long to run, in seconds; not given, a headless run lasts kHeadlessSeconds and a window stays
    // open until it is closed.
    std::optional<double> seconds;
    std::string scriptFile;  // empty: no input script
    std::string eventsFile;  // empty: no event log
    std::string recordFile;  // empty: the run's inputs are not recorded (--record)
    // A level scene of the build list to start on, as a fresh install (--level); empty: as stored.
    std::string level;
    std::string audioOut;                // empty: no WAV file of what the mixer plays
    std::optional<sdk::AdSettings> ads;  // how the ad stand-in answers; its own defaults when not given
    // What the device reports of its network; the machine's own when not given.
    std::optional<engine::NetworkReachability> network;
    // The services server's base address (http or https), in place of content/config/services.json's.
    std::optional<std::string> services;
    // The local time the game's clock starts at; the machine's own when not given.
    std::optional<engine::DateTime> clock;
    // The device reports its local-notification service unavailable (--notifications unavailable).
    bool notificationsUnavailable = false;
    // Remote configuration values held as fetched and activated from the first frame (--remote).
    std::map<std::string, std::string, std::less<>> remote;
};

// The values of --remote KEY=VALUE[,KEY=VALUE...]: keys of letters, digits and '_', each given once; a
// value runs to the next comma and may be empty. Nothing, with `error` naming the bad item, otherwise.
std::optional<std::map<std::string, std::string, std::less<>>> ParseRemoteValues(std::string_view text,
                                                                                 std::string& error);

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program's name; `defaultContent` is the content folder when --content is
// not given. An unknown option, a missing value or a bad value gives an error naming the option.
ParsedOptions ParseOptions(std::span<const std::string_view> args, std::string defaultContent);

// The usage text, one option a line.
std::string Usage();

}  // namespace session
