// The committed routes (tests/routes/NAME.script, written by the level solver) as the autopilot plays them:
// each key at its frame counted from the frame PLAY was clicked in, so that a route plays the same
// whenever the level starts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/session/Script.h"

namespace autopilot {

struct RouteKey {
    int afterPlay;  // frames after the frame PLAY was clicked in
    session::Direction direction;
};

struct Route {
    int playFrame = 0;  // the frame of the route's PLAY click, in its run from a fresh install
    std::vector<RouteKey> keys;
};

struct Routes {
    std::map<std::string, Route, std::less<>> byScene;
    // One line for each route that could not be read.
    std::vector<std::string> problems;
};

// The routes in `folder` of the scenes named; a scene without a route file has none (the autopilot
// then loses it).
Routes LoadRoutes(const std::string& folder, const std::vector<std::string>& scenes);

}  // namespace autopilot
