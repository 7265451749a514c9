/*
 * Reads the solve program's arguments and runs one of its two modes. Parse turns them into
 * Arguments or an error text, and SolveMain then loads the build list's level names, which both
 * modes need. With --table each level goes through PassiveRun and the facts are printed as one
 * table; otherwise the named level must be in the list before SolveLevel searches it and supplies
 * the exit status. Bad arguments, an unreadable list and an unknown level all end with
 * kSolveBadInput before any search starts.
 */
#include "tools/solver/SolveCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/solver/LevelTable.h"
#include "tools/solver/Solve.h"

namespace solver {

namespace {

// A day: far beyond any level, and short of what a steady clock adds without overflow.
constexpr double kMaxTimeLimit = 86400;

struct Arguments {
    std::string level;
    bool table = false;
    std::string contentDir;
    double timeLimit = kDefaultTimeLimit;
};

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12s" leaves `end` short of the
    // text's end and is refused. It does accept "inf" and "nan", which isfinite turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The arguments, or nothing with the reason in `error`.
std::optional<Arguments> Parse(std::span<const std::string_view> args, const std::string& defaultContent,
                               std::string& error) {
    Arguments a;
    a.contentDir = defaultContent;
    // Kept apart from the value, because an explicit "--time-limit 120" equals the default and
    // --table must still refuse it.
    bool timeLimitGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--content" || arg == "--time-limit") {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            // Stepping `i` here keeps the value from being read as an argument of its own. It is
            // taken even when it starts with a dash, so "--time-limit -5" reaches the range check
            // below and not the unknown option branch.
            const std::string_view value = args[++i];
            if (arg == "--content") {
                a.contentDir = value;
                continue;
            }
            const std::optional<double> seconds = Number(value);
            if (!seconds || *seconds <= 0 || *seconds > kMaxTimeLimit) {
                // The cast to int prints 86400, where to_string of a double would print
                // 86400.000000.
                error = "--time-limit takes seconds above 0 and up to " + std::to_string(int(kMaxTimeLimit)) +
                        ", not '" + std::string(value) + "'";
                return std::nullopt;
            }
            a.timeLimit = *seconds;
            timeLimitGiven = true;
        } else if (arg == "--table") {
            a.table = true;
        } else if (arg.starts_with("-")) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else if (a.level.empty()) {
            a.level = arg;
        } else {
            error = "one level at a time: '" + a.level + "' and '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of arguments does not matter: "Level3 --table" and
    // "--table Level3" fail alike.
    if (a.table && !a.level.empty())
        error = "--table takes no level name";
    else if (a.table && timeLimitGiven)
        error = "--table takes no --time-limit";
    else if (!a.table && a.level.empty())
        error = "no level name";
    // The text doubles as the failure flag, so the caller has to pass `error` in empty.
    if (!error.empty()) return std::nullopt;
    return a;
}

std::string LevelList(const std::vector<std::string>& levels) {
    std::string text;
    for (const std::string& name : levels)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// The default of 120 is written out in this text, so a change to kDefaultTimeLimit has to be
// repeated here.
std::string SolveUsage() {
    return "usage: solve NAME [--content DIR] [--time-limit S]\n"
           "       solve --table [--content DIR]\n"
           "  NAME             a level scene of the build list (Level3, Tutorial, Bonus1): prints a script\n"
           "                   that `runner --headless --level NAME --script FILE` plays to a win (exit 0),\n"
           "                   or the earliest point that no input survives and what kills there (exit 1)\n"
           "  --content DIR    the content folder with build.json and the scenes (default: the game's)\n"
           "  --time-limit S   give up the search after S seconds (default 120; exit 1)\n"
           "  --table          the markdown table of the levels for docs/levels.md: length, hazards and\n"
           "                   the first death of a runner given no input\n";
}

int SolveMain(std::span<const std::string_view> args, const std::string& defaultContent, std::ostream& out,
              std::ostream& err) {
    std::string error;
    const std::optional<Arguments> a = Parse(args, defaultContent, error);
    if (!a) {
        err << "solve: " << error << '\n' << SolveUsage();
        return kSolveBadInput;
    }
    const std::optional<std::vector<std::string>> levels = LevelScenes(a->contentDir, error);
    if (!levels) {
        err << "solve: " << error << '\n';
        return kSolveBadInput;
    }
    if (a->table) {
        std::vector<LevelFacts> facts;
        for (const std::string& name : *levels)
            facts.push_back(PassiveRun(a->contentDir, name));
        out << LevelTableText(facts);
        return kSolved;
    }
    if (std::ranges::find(*levels, a->level) == levels->end()) {
        err << "solve: the build list of " << a->contentDir << " has no level scene '" << a->level
            << "' (its levels: " << LevelList(*levels) << ")\n";
        return kSolveBadInput;
    }
    // The fields are filled by position: the folder and the level are both strings, so swapping
    // them would still compile. The decision step keeps its default.
    return SolveLevel({a->contentDir, a->level, a->timeLimit}, out, err);
}

}  // namespace solver
