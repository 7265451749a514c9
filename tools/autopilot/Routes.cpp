/*
 * Turns each scene's script file into key presses timed from its first click. A scene without a
 * file is skipped silently. A file that fails to parse or has no click adds a line to problems
 * instead, and loading goes on with the next scene.
 */
#include "tools/autopilot/Routes.h"

#include <filesystem>

namespace autopilot {

Routes LoadRoutes(const std::string& folder, const std::vector<std::string>& scenes) {
    Routes routes;
    for (const std::string& scene : scenes) {
        const std::filesystem::path file = std::filesystem::path(folder) / (scene + ".script");
        if (!std::filesystem::exists(file)) continue;
        const session::ParsedScript parsed = session::ReadScriptFile(file.string());
        if (!parsed.ok()) {
            routes.problems.push_back(parsed.error);
            continue;
        }
        // A route starts with its PLAY click; its keys count from there.
        int play = -1;
        Route route;
        for (const session::ScriptCommand& c : parsed.script.commands) {
            // Only the first click sets the origin, and keys before it are dropped: with the click
            // at frame 120, a key at frame 150 is stored as 30.
            if (c.kind == session::ScriptCommand::Kind::Click && play < 0) play = c.frame;
            if (c.kind == session::ScriptCommand::Kind::Key && play >= 0)
                route.keys.push_back({c.frame - play, c.direction});
        }
        if (play < 0) {
            routes.problems.push_back(file.string() + ": no PLAY click to count the keys from");
            continue;
        }
        route.playFrame = play;
        routes.byScene.emplace(scene, std::move(route));
    }
    return routes;
}

}  // namespace autopilot
