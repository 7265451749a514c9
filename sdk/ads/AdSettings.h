// How the local ad mediation stand-in behaves: the share of loads that fill, how long a load takes and
// what the viewer does with a shown full-screen ad. Headless runs give it as text:
//     fill=0.5,latency=2,watch=skip
// Every item is optional (missing ones keep their default); the text "" gives the defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// What happens to a full-screen ad once shown.
enum class WatchMode {
    Full,  // watched to its end: a rewarded format reports its reward, then the ad hides
    Skip,  // closed early: the ad hides, no reward
    Fail,  // it fails to display
};

struct AdSettings {
    // Share of loads that fill, 0 to 1. Deterministic: after n loads of one ad unit, round(n * fill)
    // of them have filled.
    double fill = 1;
    // Seconds of real time from a load request to its loaded or failed event.
    double latency = 0.5;
    WatchMode watch = WatchMode::Full;

    // The settings the text gives, or nullopt with `error` naming the bad item.
    static std::optional<AdSettings> Parse(std::string_view text, std::string& error);
};

}  // namespace sdk
