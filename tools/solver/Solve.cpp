/*
 * Turns one search into printed text and an exit status. SolveLevel runs Search, writes its
 * figures to `err` and returns early with the reason unless a route was found. A found route is
 * written as a script and replayed from that text, and the script goes to `out` only after the
 * replay agrees, so `out` gets nothing on a failure.
 */
#include "tools/solver/Solve.h"

#include <chrono>
#include <cstdio>

#include "app/session/Script.h"
#include "tools/solver/Replay.h"

namespace solver {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// "t=12.35 s (frame 741); killed by Wall3 (wall)"
std::string Death(const SearchResult& result) {
    // The cast keeps the division in floating point, so frame 741 gives 12.35 and not 12.
    std::string text = "t=" + Seconds(result.deathFrame / double(session::kFramesPerSecond)) + " s (frame " +
                       std::to_string(result.deathFrame) + "); ";
    if (result.killer.empty()) return text + "the runner never reaches the finish";
    text += "killed by " + result.killer;
    if (!result.reason.empty() && result.reason != " ") text += " (" + result.reason + ")";
    return text;
}

}  // namespace

int SolveLevel(const SearchSettings& settings, std::ostream& out, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    SearchResult result = Search(settings);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    err << settings.level << ": searched " << result.branches << " states (" << result.pruned
        << " met again, at most " << result.deepest << " processes) in " << Seconds(took) << " s\n";
    const std::string& name = settings.level;
    switch (result.kind) {
        case SearchResult::Kind::Failed:
            err << name << ": " << result.error << '\n';
            return kSolveBadInput;
        case SearchResult::Kind::NoRoute:
            err << name << ": no route: every branch dies by " << Death(result) << '\n';
            return kNoRoute;
        case SearchResult::Kind::TimedOut:
            err << name << ": no route found within the time limit of " << settings.timeLimitSeconds << " s";
            // A deathFrame of 0, the field's default, stands for no recorded death, so the message
            // then ends at the time limit.
            if (result.deathFrame > 0) err << "; the farthest branch died at " << Death(result);
            err << '\n';
            return kNoRoute;
        case SearchResult::Kind::Found:
            break;
    }
    Route& route = result.route;
    // Search leaves the quit frame unset, so it is filled in before RouteScript reads the route.
    route.quitFrame = route.finishFrame + kFramesAfterFinish;
    const std::string script = RouteScript(route);
    const ReplayResult replay = Replay(settings.contentDir, name, script);
    if (!replay.won) {
        err << name << ": the route found does not win when replayed: " << replay.problem << '\n';
        return kNoRoute;
    }
    // A win with another coin count means that the replay went differently from the search, so the
    // route is refused as well.
    if (replay.coins != route.coins) {
        err << name << ": the route found picks up " << replay.coins << " coins when replayed, not "
            << route.coins << '\n';
        return kNoRoute;
    }
    out << script;
    return kSolved;
}

}  // namespace solver
