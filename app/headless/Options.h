// The command line of the game's program: which content and data folders, how long to run, the input
// script, the event log, how the ad stand-in behaves, and whether the device is offline.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace headless {

// What the ad stand-in does when a rewarded video is shown: watched to the end, skipped, or failing.
enum class AdWatch { Full, Skip, Fail };

struct AdOptions {
    double fill = 1;     // the share of ad requests that get an ad, 0 to 1
    double latency = 0;  // seconds from a request to its answer
    AdWatch watch = AdWatch::Full;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::string contentDir;  // the folder with build.json and the scenes
    std::string dataDir;     // empty: the per-user data folder of the program
    std::optional<std::uint32_t> seed;
    double seconds = 60;     // how long to run, in seconds of 1/60 s frames
    std::string scriptFile;  // empty: no input script
    std::string eventsFile;  // empty: no event log
    std::optional<AdOptions> ads;
    bool offline = false;
};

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

}  // namespace headless
