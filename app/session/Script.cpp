#include "app/session/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/TextFile.h"
#include "engine/data/EnumNames.h"

namespace session {
namespace {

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
    return engine::EnumValue<Direction>(word);
}

// A whole number of digits only; nullopt for anything else, or one too large to hold.
template <class N>
std::optional<N> WholeNumber(std::string_view text) {
    N value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits "name#K" or "name[N]" at `open`: the name, and the number between `open` and `close` (close 0:
// to the end). The number is nullopt when there is none; false when the text is not of that form.
bool SplitIndex(std::string_view text, char open, char close, std::string_view& name,
                std::optional<size_t>& index) {
    const size_t at = text.find(open);
    name = text.substr(0, at);
    if (name.empty() || name.find_first_of("#[]") != std::string_view::npos) return false;
    if (at == std::string_view::npos) return true;
    std::string_view number = text.substr(at + 1);
    if (close) {
        if (number.empty() || number.back() != close) return false;
        number.remove_suffix(1);
    }
    index = WholeNumber<size_t>(number);
    return index.has_value();
}

// A click target's field form, Type#K.field[N]. nullopt for a path: a target with a '/' or without
// exactly one '.'. `why` says what is wrong with one that has '#', '[' or ']' and is not of the form.
std::optional<FieldTarget> ReadFieldTarget(std::string_view target, std::string& why) {
    const size_t dot = target.find('.');
    if (target.find('/') != std::string_view::npos || dot == std::string_view::npos ||
        target.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    const bool indexed = target.find_first_of("#[]") != std::string_view::npos;
    std::string_view type, field;
    std::optional<size_t> index, entry;
    if (SplitIndex(target.substr(0, dot), '#', 0, type, index) &&
        SplitIndex(target.substr(dot + 1), '[', ']', field, entry))
        return FieldTarget{std::string(type), index.value_or(0), std::string(field), entry};
    if (indexed)
        why = "'" + std::string(target) +
              "' is not a target Type#K.field[N] (K and N whole numbers, both parts optional)";
    return std::nullopt;
}

// The seconds of a duration's unit letter; 0 for no unit.
std::int64_t UnitSeconds(char unit) {
    switch (unit) {
        case 's':
            return 1;
        case 'm':
            return 60;
        case 'h':
            return 3600;
        case 'd':
            return 86400;
        default:
            return 0;
    }
}

// "+30m" as seconds; the reason in `why` when it is not a duration or too long.
std::optional<std::int64_t> ReadDuration(std::string_view text, std::string& why) {
    const std::string_view number = text.size() > 2 ? text.substr(1, text.size() - 2) : std::string_view();
    const std::int64_t unit = text.empty() ? 0 : UnitSeconds(text.back());
    if (text.front() != '+' || unit == 0 || number.empty() ||
        number.find_first_not_of("0123456789") != std::string_view::npos) {
        why = "'" + std::string(text) + "' is not a duration: + and a whole number of s, m, h or d ('+8h')";
        return std::nullopt;
    }
    // No count too large for 64 bits: the digits alone say it is too far.
    const std::optional<std::uint64_t> count = WholeNumber<std::uint64_t>(number);
    if (!count || *count > static_cast<std::uint64_t>(kMaxClockSeconds / unit)) {
        why = "'" + std::string(text) + "' is too far: the clock moves at most 10000 years at once";
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*count) * unit;
}

// A point's coordinate: a number of pixels, far beyond any screen refused.
std::optional<double> Coordinate(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !(value >= 0 && value <= 100000))
        return std::nullopt;
    return value;
}

// The command of one line without its time, or the reason it is not one.
std::string ReadCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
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
        if (args != 1) return "click needs one target: Type#K.field[N] or an object path";
        command.target = words[2];
        std::string why;
        command.field = ReadFieldTarget(command.target, why);
        return why;
    }
    if (name == "back") {
        command.kind = ScriptCommand::Kind::Back;
        if (args != 0) return "back takes nothing after it";
        return {};
    }
    if (name == "clock") {
        command.kind = ScriptCommand::Kind::Clock;
        if (args != 1) return "clock needs one duration: + and a whole number of s, m, h or d ('+8h')";
        std::string why;
        const std::optional<std::int64_t> seconds = ReadDuration(words[2], why);
        if (seconds) command.seconds = *seconds;
        return why;
    }
    if (name == "finger") {
        command.kind = ScriptCommand::Kind::Finger;
        const std::string_view op = args >= 1 ? words[2] : std::string_view();
        if (op == "cancel") {
            command.finger = FingerOp::Cancel;
            if (args != 1) return "finger cancel takes nothing after it";
            return {};
        }
        if (op != "down" && op != "move" && op != "up")
            return "finger needs down, move or up and a point X Y, or cancel";
        command.finger = op == "down" ? FingerOp::Down : op == "move" ? FingerOp::Move : FingerOp::Up;
        const std::optional<double> x = args == 3 ? Coordinate(words[3]) : std::nullopt;
        const std::optional<double> y = args == 3 ? Coordinate(words[4]) : std::nullopt;
        if (!x || !y)
            return "finger " + std::string(op) + " needs a point X Y in screen pixels (0 to 100000)";
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
        return {};
    }
    if (name == "quit") {
        command.kind = ScriptCommand::Kind::Quit;
        if (args != 0) return "quit takes nothing after it";
        return {};
    }
    return "unknown command '" + std::string(name) + "' (key, swipe, click, back, clock, finger or quit)";
}

// Where `line` stops being text: the column (from 1) of its first control character or byte that is not
// part of UTF-8, or 0 when it is all text. Such a byte shown in an error would drive the terminal.
size_t FirstNonText(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\t' || byte == '\r') continue;
        if (byte < 0x20 || byte == 0x7F) return i + 1;
        if (byte < 0x80) continue;
        // A lead byte and its continuation bytes; overlong and surrogate forms need not be told apart here.
        const size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                              : byte >= 0xE0 && byte <= 0xEF ? 3
                              : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > line.size()) return i + 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return i + 1;
        // C1 controls (U+0080 to U+009F) act on terminals as their 7-bit forms do.
        if (byte == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0) return i + 1;
        i += length - 1;
    }
    return 0;
}

// Where the comment of a line begins: a '#' that begins a word (Type#K in a click target is no comment).
size_t CommentStart(std::string_view line) {
    for (size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1))
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t' || line[at - 1] == '\r') return at;
    return std::string_view::npos;
}

}  // namespace

int FrameAt(double seconds) {
    // A little below the exact frame count so that a time written as k/60 lands in frame k, not k + 1.
    const double frames = std::ceil(seconds * kFramesPerSecond - 1e-6);
    return std::max(1, static_cast<int>(frames));
}

std::string TimeOfFrame(int frame) {
    // Cut, not rounded: a time a hair over frame/60 s would be the next frame's.
    const std::int64_t micros = std::int64_t{frame} * 1000000 / kFramesPerSecond;
    std::string text = std::to_string(micros / 1000000);
    std::string fraction = std::to_string(1000000 + micros % 1000000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

ParsedScript ReadScriptFile(const std::string& path) {
    std::string text, error;
    if (!engine::ReadTextFile(path, text, error, kMaxScriptBytes)) {
        ParsedScript parsed;
        parsed.error = "the script " + path + " " + error;
        return parsed;
    }
    return ParseScript(text, path);
}

ParsedScript ParseScript(std::string_view text, std::string_view name) {
    ParsedScript parsed;
    std::vector<ScriptCommand>& commands = parsed.script.commands;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const auto fail = [&](const std::string& why) {
            parsed.error = std::string(name) + " line " + std::to_string(lineNumber) + ": " + why;
            commands.clear();
        };
        // Comments too: a binary file is refused whole, not read as commands and comments.
        if (const size_t column = FirstNonText(line)) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[column - 1]));
            fail("byte " + std::string(byte) + " in column " + std::to_string(column) +
                 " is not text; a script is plain UTF-8 text");
            return parsed;
        }
        line = line.substr(0, CommentStart(line));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        ScriptCommand command;
        command.line = lineNumber;
        const std::string_view time = words[0];
        const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), command.time);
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
        command.text = line.substr(first, static_cast<size_t>(last.data() + last.size() - words[1].data()));
        commands.push_back(std::move(command));
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });

    // A swipe holds finger 0 for three frames; the finger can go down again in the frame after it lifted.
    const ScriptCommand* previous = nullptr;
    for (const ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::Kind::Swipe) continue;
        if (previous && c.frame <= previous->frame + 2) {
            parsed.error = std::string(name) + " line " + std::to_string(c.line) + ": the swipe in frame " +
                           std::to_string(c.frame) + " begins before the swipe of line " +
                           std::to_string(previous->line) + " has lifted (frame " +
                           std::to_string(previous->frame + 2) + ")";
            commands.clear();
            return parsed;
        }
        previous = &c;
    }
    return parsed;
}

}  // namespace session
