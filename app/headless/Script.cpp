/*
 * Turns the text of an input script into commands sorted by the frame they act in. ParseScript
 * takes a line at a time, splits it into words, reads the first as a time and lets ReadCommand
 * fill in the rest, then FrameAt turns the time into a frame. The first bad line ends the parse
 * with an error naming it and an empty command list. The check for overlapping swipes comes last
 * because it needs the commands in frame order.
 */
#include "app/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace headless {
namespace {

// The words are views into the line, not copies; ParseScript relies on that to work out offsets by
// pointer. '\r' counts as a blank, so a file with CRLF line ends reads the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return words;
        at = end;
    }
}

std::optional<Direction> DirectionOf(std::string_view word) {
    if (word == "left") return Direction::Left;
    if (word == "right") return Direction::Right;
    if (word == "up") return Direction::Up;
    if (word == "down") return Direction::Down;
    return std::nullopt;
}

// The command of one line without its time, or the reason it is not one.
std::string ReadCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
    // Needs at least two words, which ParseScript checks before the call: with one, words[1] would
    // be out of range and the unsigned count below would wrap round.
    const std::string_view name = words[1];
    const size_t args = words.size() - 2;
    if (name == "key" || name == "swipe") {
        command.kind = name == "key" ? ScriptCommand::Kind::Key : ScriptCommand::Kind::Swipe;
        if (args != 1) return std::string(name) + " needs one direction: left, right, up or down";
        const std::optional<Direction> direction = DirectionOf(words[2]);
        if (!direction) return "'" + std::string(words[2]) + "' is not left, right, up or down";
        command.direction = *direction;
        return {};
    }
    if (name == "click") {
        command.kind = ScriptCommand::Kind::Click;
        if (args != 1) return "click needs one target: Type.field or an object path";
        command.target = words[2];
        return {};
    }
    if (name == "quit") {
        command.kind = ScriptCommand::Kind::Quit;
        if (args != 0) return "quit takes nothing after it";
        return {};
    }
    return "unknown command '" + std::string(name) + "' (key, swipe, click or quit)";
}

}  // namespace

// At 60 frames a second 0.5 s gives frame 30, 0.51 s gives 30.6 and so frame 31, and 0 s is raised
// to frame 1, the lowest there is.
int FrameAt(double seconds) {
    // A little below the exact frame count so that a time written as k/60 lands in frame k, not k + 1.
    const double frames = std::ceil(seconds * kFramesPerSecond - 1e-6);
    return std::max(1, static_cast<int>(frames));
}

ParsedScript ParseScript(std::string_view text, std::string_view name) {
    ParsedScript parsed;
    std::vector<ScriptCommand>& commands = parsed.script.commands;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so errors name the line as an editor
        // shows it.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        const auto fail = [&](const std::string& why) {
            parsed.error = std::string(name) + " line " + std::to_string(lineNumber) + ": " + why;
            commands.clear();
        };
        ScriptCommand command;
        command.line = lineNumber;
        const std::string_view time = words[0];
        const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), command.time);
        // The whole word has to be the number, so "1.5s" is refused; from_chars also accepts "inf"
        // and "nan", hence the test for a finite value.
        if (ec != std::errc{} || end != time.data() + time.size() || !std::isfinite(command.time) ||
            command.time < 0) {
            fail("'" + std::string(time) + "' is not a time in seconds (T COMMAND [ARGS])");
            return parsed;
        }
        // Far beyond any run: kept out of the frame count's range.
        if (command.time > 1e7) {
            fail(std::string(time) + " s is beyond any run");
            return parsed;
        }
        if (words.size() < 2) {
            fail("a time with no command after it");
            return parsed;
        }
        if (const std::string why = ReadCommand(words, command); !why.empty()) {
            fail(why);
            return parsed;
        }
        command.frame = FrameAt(command.time);
        const size_t first = static_cast<size_t>(words[1].data() - line.data());
        const std::string_view last = words.back();
        // Runs from the command word to the end of the last word: "1.5 key  left # go" gives "key
        // left", inner spacing kept.
        command.text = line.substr(first, static_cast<size_t>(last.data() + last.size() - words[1].data()));
        commands.push_back(std::move(command));
    }
    // Lines may stand in any order of time; the stable sort keeps commands of the same frame in
    // the order they were written.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });

    // A swipe holds finger 0 for three frames; the finger can go down again in the frame after it lifted.
    const ScriptCommand* previous = nullptr;
    for (const ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::Kind::Swipe) continue;
        // A swipe in frame 30 holds the finger in 30, 31 and 32, so another in 32 is refused and
        // one in 33 is accepted.
        if (previous && c.frame <= previous->frame + 2) {
            parsed.error = std::string(name) + " line " + std::to_string(c.line) + ": the swipe in frame " +
                           std::to_string(c.frame) + " begins before the swipe of line " +
                           std::to_string(previous->line) + " has lifted (frame " +
                           std::to_string(previous->frame + 2) + ")";
            // Cleared only once the message is built, since c and previous point into this list.
            commands.clear();
            return parsed;
        }
        previous = &c;
    }
    return parsed;
}

}  // namespace headless
