/*
 * Turns the program's arguments into an Options value or one error text, and holds the usage text.
 * ParseOptions walks the arguments from left to right: plain flags are dealt with first, then an
 * option that needs a value takes the next argument, and a branch checks and stores it. Numbers,
 * seeds and remote keys go through small helpers that accept a text whole or not at all. The first
 * error ends the walk, so the options are complete only when ok() holds. An option given again
 * replaces its earlier value, except that --offline and --online exclude each other.
 */
#include "app/session/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/CommaList.h"

namespace session {
namespace {

// About four months of frames: far beyond any run, and the frame count stays an int.
constexpr double kMaxSeconds = 1e7;
// One frame: a run of none would end before the main scene has loaded.
constexpr double kMinSeconds = 1.0 / 60;

// The whole text as a finite number, or nothing.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars tells how far it read, so an end short of the text means trailing characters:
    // "2.5s" stops at the s and gives nothing. It also reads "inf" and "nan" as numbers, which is
    // why the finite check is there.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> Seed(std::string_view text) {
    // Read into 64 bits and then held against the 32-bit limit: 4294967295 passes, 4294967296 is
    // read and turned down, and a number too large for 64 bits already fails in from_chars. A
    // minus sign is not accepted for an unsigned type, so "-1" gives nothing.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() ||
        value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool IsRemoteKey(std::string_view key) {
    // The empty key needs its own test, since all_of holds for an empty range. The cast matters
    // because isalnum is undefined for a negative char, which a byte of UTF-8 text can be.
    return !key.empty() && std::ranges::all_of(key, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> ParseRemoteValues(std::string_view text,
                                                                                 std::string& error) {
    std::map<std::string, std::string, std::less<>> values;
    for (const std::string_view item : engine::CommaItems(text)) {
        // The item is cut at its first '=', so "a=b=c" gives key a with value b=c, and "a=" gives
        // an empty value. The first bad item ends the reading, and the values before it are
        // dropped with the map.
        const size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        if (equals == std::string_view::npos || !IsRemoteKey(key)) {
            error =
                "item \"" + std::string(item) + "\" is not KEY=VALUE with a key of letters, digits and '_'";
            return std::nullopt;
        }
        // emplace leaves an existing key alone and reports that in `second`, so a repeated key
        // becomes an error, where a plain assignment would quietly keep the last value.
        if (!values.emplace(std::string(key), std::string(item.substr(equals + 1))).second) {
            error = "\"" + std::string(key) + "\" is given twice";
            return std::nullopt;
        }
    }
    return values;
}

ParsedOptions ParseOptions(std::span<const std::string_view> args, std::string defaultContent) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    o.contentDir = std::move(defaultContent);
    // The condition on ok() ends the loop after the value branches, which set an error without a
    // break.
    for (size_t i = 0; i < args.size() && parsed.ok(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--offline" || arg == "--online") {
            const auto network = arg == "--online" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable;
            // Compared by value, so the same flag given twice passes and only the opposite one is
            // an error.
            if (o.network && *o.network != network) {
                parsed.error = "--offline and --online cannot both be given";
                break;
            }
            o.network = network;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        // This list and the branches below have to agree. The last branch takes what is left over,
        // which is --ads, so a name added here without a branch of its own would have its value
        // parsed as ad settings.
        const bool takesValue = arg == "--content" || arg == "--data-dir" || arg == "--seed" ||
                                arg == "--seconds" || arg == "--script" || arg == "--events" ||
                                arg == "--ads" || arg == "--audio-out" || arg == "--clock" ||
                                arg == "--notifications" || arg == "--remote" || arg == "--services" ||
                                arg == "--record" || arg == "--level";
        if (!takesValue) {
            parsed.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
        // An empty value is refused because Options takes an empty dataDir, scriptFile,
        // eventsFile, recordFile, level or audioOut as not given. The next argument counts as the
        // value whatever it starts with: after --seed, "--headless" is taken and then fails as a
        // seed.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            parsed.error = std::string(arg) + " needs a value";
            break;
        }
        // Steps onto the value, so that the loop's own step passes it: in "--seed 7 --headless"
        // the index goes from 0 to 1 for the 7, then to 2.
        const std::string_view value = args[++i];
        if (arg == "--content") {
            o.contentDir = value;
        } else if (arg == "--data-dir") {
            o.dataDir = value;
        } else if (arg == "--script") {
            o.scriptFile = value;
        } else if (arg == "--events") {
            o.eventsFile = value;
        } else if (arg == "--record") {
            o.recordFile = value;
        } else if (arg == "--level") {
            o.level = value;
        } else if (arg == "--audio-out") {
            o.audioOut = value;
        } else if (arg == "--seed") {
            o.seed = Seed(value);
            if (!o.seed)
                parsed.error =
                    "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
        } else if (arg == "--seconds") {
            // The lower bound works out at 0.01665, so 0.01666 still counts as one frame and
            // 0.0166 is refused.
            const std::optional<double> seconds = Number(value);
            // A little below one frame's length, so that 0.0167 (as written to the 4th digit) passes.
            if (!seconds || *seconds < kMinSeconds * 0.999 || *seconds > kMaxSeconds)
                parsed.error = "--seconds needs a number of seconds from 1/60 (one frame) up to " +
                               std::to_string(static_cast<int>(kMaxSeconds)) + ", not '" +
                               std::string(value) + "'";
            else
                o.seconds = seconds;
        } else if (arg == "--services") {
            // Three states come out of this option: not given leaves the address of services.json
            // in use, off is a present but empty string, and a URL is kept without its trailing
            // slashes.
            if (value == "off") {
                o.services = "";
            } else if (value.starts_with("http://") || value.starts_with("https://")) {
                std::string address(value);
                while (address.ends_with('/'))
                    address.pop_back();
                o.services = address;
            } else {
                parsed.error = "--services needs an http:// or https:// address or off, not '" +
                               std::string(value) + "'";
            }
        } else if (arg == "--clock") {
            o.clock = engine::DateTime::TryParse(value);
            if (!o.clock)
                parsed.error =
                    "--clock needs a local time as \"MM/dd/yyyy HH:mm:ss\", not '" + std::string(value) + "'";
        } else if (arg == "--notifications") {
            if (value != "unavailable" && value != "available")
                parsed.error =
                    "--notifications is available or unavailable, not '" + std::string(value) + "'";
            // Assigned for both words, so a later "available" undoes an earlier "unavailable".
            o.notificationsUnavailable = value == "unavailable";
        } else if (arg == "--remote") {
            std::string why;
            auto values = ParseRemoteValues(value, why);
            // Replaces the whole map: of two --remote options only the second one's values remain,
            // and the test for repeated keys works within one option.
            if (values)
                o.remote = std::move(*values);
            else
                parsed.error = "--remote: " + why;
        } else {
            std::string why;
            o.ads = sdk::AdSettings::Parse(value, why);
            if (!o.ads) parsed.error = "--ads: " + why;
        }
    }
    return parsed;
}

// Kept by hand beside ParseOptions, so a new option needs its lines here too. Figures that live in
// code are repeated as text, such as the headless default of 60 (kHeadlessSeconds) and the
// shortest run of 1/60 (kMinSeconds), and have to change together with them.
std::string Usage() {
    return "usage: runner [--headless] [--content DIR] [--data-dir DIR] [--seed N] [--seconds S] [--script "
           "FILE]\n"
           "              [--events FILE] [--ads fill=F,latency=S,watch=full|skip|fail] "
           "[--offline|--online]\n"
           "              [--clock \"MM/dd/yyyy HH:mm:ss\"] [--notifications available|unavailable]\n"
           "              [--remote KEY=VALUE[,KEY=VALUE...]] [--services URL|off] [--record FILE]\n"
           "              [--level NAME]\n"
           "  The game opens in a window and runs until the window is closed, or as --seconds says.\n"
           "  --headless       run without a window, in frames of exactly 1/60 s\n"
           "  --content DIR    the content folder (default: the project's)\n"
           "  --data-dir DIR   where the stored settings and runner.log are kept (default: the user's data "
           "folder)\n"
           "  --seed N         seeds the game's random generator\n"
           "  --seconds S      how long to run, at least 1/60: headless, S seconds of frames (default 60);\n"
           "                   in the window, it closes after S seconds (of 1/60 s frames with --script,\n"
           "                   else of real time; without --seconds it stays open until closed)\n"
           "  --script FILE    input script, one 'T COMMAND [ARGS]' a line: key|swipe left|right|up|down,\n"
           "                   click Type#K.field[N]|Object/Path|Ad.close (#K: the K-th of the type, [N]: "
           "entry\n"
           "                   N of a list; Ad.close: a full-screen ad's close button), back (the back\n"
           "                   button), clock +N s|m|h|d (moves the game's clock), quit; a word starting\n"
           "                   with '#' is a comment; finger down|move|up X Y, finger cancel: finger 0 by\n"
           "                   hand (docs/scripting.md)\n"
           "  --record FILE    writes every input of the run (the script's commands, the window's keys,\n"
           "                   mouse and touches) as a script that --script plays back the same\n"
           "  --level NAME     starts as a fresh install on that level scene of the build list (Level3,\n"
           "                   Tutorial, Bonus1): an empty --data-dir, else a temporary one\n"
           "  --events FILE    one JSON object a line for each scene load or unload, game state entered, "
           "screen\n"
           "                   shown or hidden, toast, analytics event, stored-setting write, ad event, web\n"
           "                   request answered, runner death (with what killed it), finish or revive, link\n"
           "                   asked for, reminder scheduled, replaced, cancelled or delivered, and the "
           "game\n"
           "                   state's hash at each level's end\n"
           "  --audio-out FILE writes what the game's mixer plays, frame by frame, as a 16-bit stereo WAV\n"
           "                   file (in a window with a sound device: what the device was given)\n"
           "  --ads ...        how the ad stand-in answers: the share of loads filled, seconds a load takes, "
           "and\n"
           "                   whether shown ads are watched to the end, skipped or fail (its defaults: 1, "
           "0.5, full)\n"
           "  --offline        the device reports no network\n"
           "  --online         the device reports a network, whatever the machine has\n"
           "  --clock TIME     the game's clock starts at this local time, \"MM/dd/yyyy HH:mm:ss\", and "
           "runs\n"
           "                   with the frames (default: the machine's clock)\n"
           "  --notifications unavailable\n"
           "                   the device has no local-notification service: no reminder is scheduled\n"
           "  --remote KEY=VALUE[,KEY=VALUE...]\n"
           "                   remote configuration values, as fetched and activated from the first frame\n"
           "                   (e.g. config_show_rate_game=2); other keys read their defaults\n"
           "  --services URL   the services server (remote configuration, cross-promotion), e.g.\n"
           "                   http://127.0.0.1:8765 (default: content/config/services.json's address);\n"
           "                   off: no server, the services play as offline\n";
}

}  // namespace session
