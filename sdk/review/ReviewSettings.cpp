#include "sdk/review/ReviewSettings.h"

#include <cmath>

#include "sdk/core/ConfigFile.h"

namespace sdk {
namespace {

// An hour: far beyond what a phone's review sheet takes to come up.
constexpr double kMaximumDelay = 3600;

}  // namespace

ReviewSettings ReviewSettings::Load(const std::string& path) {
    const ConfigFile file(path, "ReviewService");
    ReviewSettings settings;
    settings.delay = file.Number(
        "delay", settings.delay, [](double s) { return std::isfinite(s) && s >= 0 && s <= kMaximumDelay; },
        "a number of seconds from 0 to 3600");
    settings.fail = file.Bool("fail", settings.fail);
    return settings;
}

}  // namespace sdk
