/*
 * Turns a route into script text, with each frame number written as a time by
 * session::TimeOfFrame.
 */
#include "tools/solver/Route.h"

#include "engine/data/EnumNames.h"
#include "tools/solver/LevelRun.h"

namespace solver {

std::string RouteScript(const Route& route) {
    std::string text = "# " + route.level + ": won in " + std::to_string(route.finishFrame) + " frames, " +
                       std::to_string(route.coins) + " coins\n";
    text += std::string(kStartLine) + "\n";
    // Written in the order given, without sorting, so the inputs must already be by frame.
    for (const RouteInput& input : route.inputs)
        text += session::TimeOfFrame(input.frame) + " key " +
                std::string(*engine::EnumName(input.direction)) + "\n";
    text += session::TimeOfFrame(route.quitFrame) + " quit\n";
    return text;
}

}  // namespace solver
