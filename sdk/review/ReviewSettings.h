// How the in-app review stand-in answers, from content/config/review.json:
//     {"delay": 1.5, "fail": false}
// `delay` is the seconds (of the device's clock, 0 or more) from a request to its answer, `fail` makes
// every request fail. A bad value is logged and keeps its default.
#pragma once

#include <string>

namespace sdk {

struct ReviewSettings {
    double delay = 1.5;
    bool fail = false;

    // Reads the file; a missing or bad file gives the defaults (logged).
    static ReviewSettings Load(const std::string& path);
};

}  // namespace sdk
