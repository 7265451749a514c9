// The input script's form: commands, times and their frames, comments, and errors that name their line.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/session/Script.h"
#include "support/ContentFolder.h"

namespace session {
namespace {

// Feeds script text to ParseScript and compares the commands it returns, or the one error it stops
// at. A parsed script has its commands in time order, each with its frame, file line, text and
// arguments, while a failed one has an error and no commands. FrameAt turns a time into the frame
// it acts in at 60 frames a second, and TimeOfFrame goes the other way; they must agree, or a
// written time would play in another frame. ReadScriptFile adds the errors of the file itself. The
// tests share no state and can run in any order.
TEST(Script, FramesAreTheFirstWhoseEndIsAtOrAfterTheTime) {
    // Time 0 comes before the end of any frame and so falls in frame 1. Between frames the time
    // goes up to the next one: 0.02 s is 1.2 frames, so frame 2.
    EXPECT_EQ(FrameAt(0), 1);
    EXPECT_EQ(FrameAt(1.0 / 60), 1);
    EXPECT_EQ(FrameAt(0.001), 1);
    EXPECT_EQ(FrameAt(0.02), 2);
    EXPECT_EQ(FrameAt(1), 60);  // exactly 60/60
    EXPECT_EQ(FrameAt(1.001), 61);
    EXPECT_EQ(FrameAt(5.4), 324);
}

TEST(Script, CommandsAreReadInTheOrderTheyAct) {
    // The lines are out of time order on purpose, and two share the time 1: those keep their order
    // in the file. Leading blanks, a tab, a carriage return and a last line without a newline must
    // all be accepted.
    const ParsedScript p = ParseScript(
        "# a comment line\n"
        "\n"
        "2.5 swipe up   # trailing comment\n"
        "1 click UiMainLobby.btnHide\n"
        "  1\tclick UI/Lobby/Play\r\n"
        "3 key left\n"
        "10 quit\n"
        "4 swipe down",
        "play.txt");
    // Stops the test here, because a failed parse leaves no commands and the indexing below would
    // run off the end.
    ASSERT_TRUE(p.ok()) << p.error;
    const auto& c = p.script.commands;
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(c[0].target, "UiMainLobby.btnHide");
    // Comment and blank lines count, so the number matches what an editor shows.
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[0].frame, 60);
    EXPECT_EQ(c[1].target, "UI/Lobby/Play");
    EXPECT_EQ(c[1].line, 5);
    EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Swipe);
    EXPECT_EQ(c[2].direction, Direction::Up);
    EXPECT_DOUBLE_EQ(c[2].time, 2.5);
    // The command as written, without its time and trailing comment; the player quotes it in its
    // problems.
    EXPECT_EQ(c[2].text, "swipe up");
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Key);
    EXPECT_EQ(c[3].direction, Direction::Left);
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Swipe);
    EXPECT_EQ(c[4].direction, Direction::Down);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(c[5].frame, 600);
}

TEST(Script, ABadLineIsNamedAndNothingIsKept) {
    const struct {
        // Put in as the third line. Some of these are numbers to a C++ reader but not times here:
        // "-1" and "nan" are refused as such, while "1e9" is well formed and fails only on its
        // size.
        const char* line;
        const char* error;
    } cases[] = {
        {"soon key left", "'soon' is not a time in seconds (T COMMAND [ARGS])"},
        {"-1 key left", "'-1' is not a time in seconds (T COMMAND [ARGS])"},
        {"nan key left", "'nan' is not a time in seconds (T COMMAND [ARGS])"},
        {"1s key left", "'1s' is not a time in seconds (T COMMAND [ARGS])"},
        {"1e9 key left", "1e9 s is beyond any run"},
        {"3", "a time with no command after it"},
        {"3 # nothing", "a time with no command after it"},
        {"3 jump", "unknown command 'jump' (key, swipe, click, back, clock, finger or quit)"},
        {"3 key", "key needs one direction: left, right, up or down"},
        {"3 swipe left right", "swipe needs one direction: left, right, up or down"},
        {"3 key Left", "'Left' is not left, right, up or down"},
        {"3 click", "click needs one target: Type#K.field[N] or an object path"},
        {"3 click UI/Lobby Play", "click needs one target: Type#K.field[N] or an object path"},
        {"3 quit now", "quit takes nothing after it"},
        {"3 back now", "back takes nothing after it"},
        {"3 clock", "clock needs one duration: + and a whole number of s, m, h or d ('+8h')"},
        {"3 clock +1h +2m", "clock needs one duration: + and a whole number of s, m, h or d ('+8h')"},
    };
    for (const auto& c : cases) {
        const ParsedScript p =
            ParseScript(std::string("0 key up\n# fine so far\n") + c.line + "\n4 quit\n", "s.txt");
        EXPECT_EQ(p.error, std::string("s.txt line 3: ") + c.error) << c.line;
        EXPECT_TRUE(p.script.commands.empty()) << c.line;
    }
}

TEST(Script, ClockDurationsAreAWholeNumberAndAUnitForward) {
    // The unit is turned into seconds at once: +8h is 8 * 3600 = 28800. Leading zeros are plain
    // decimal, so +007m is 420, and +0s is allowed. The limit itself is still accepted: 3660000 *
    // 86400 = 316224000000 seconds.
    const std::pair<const char*, std::int64_t> good[] = {
        {"+45s", 45},
        {"+30m", 1800},
        {"+8h", 28800},
        {"+1d", 86400},
        {"+0s", 0},
        {"+007m", 420},
        // The calendar's ten thousand years, the most one command moves.
        {"+3660000d", kMaxClockSeconds}};
    for (const auto& [duration, seconds] : good) {
        const ParsedScript p = ParseScript(std::string("2 clock ") + duration + "\n", "s.txt");
        ASSERT_TRUE(p.ok()) << duration << ": " << p.error;
        EXPECT_EQ(p.script.commands[0].kind, ScriptCommand::Kind::Clock);
        EXPECT_EQ(p.script.commands[0].seconds, seconds) << duration;
    }
    // Two separate refusals: one for a wrong form, the other for a good form whose length passes
    // the limit.
    const std::string notDuration = "' is not a duration: + and a whole number of s, m, h or d ('+8h')";
    const std::string tooFar = "' is too far: the clock moves at most 10000 years at once";
    // The last three have the right form. One is a single day past the limit, one is the largest
    // 64-bit number of seconds and one does not fit 64 bits at all; they must be called too far
    // and not wrap round to a small or negative move.
    const std::pair<const char*, std::string> bad[] = {{"8h", notDuration},
                                                       {"-1d", notDuration},
                                                       {"+1", notDuration},
                                                       {"+h", notDuration},
                                                       {"+1.5h", notDuration},
                                                       {"+1w", notDuration},
                                                       {"+1H", notDuration},
                                                       {"+1h30m", notDuration},
                                                       {"++1h", notDuration},
                                                       {"+3660001d", tooFar},
                                                       {"+9223372036854775807s", tooFar},
                                                       {"+99999999999999999999999d", tooFar}};
    for (const auto& [duration, why] : bad) {
        const ParsedScript p = ParseScript(std::string("2 clock ") + duration + "\n", "s.txt");
        EXPECT_EQ(p.error, "s.txt line 1: '" + std::string(duration) + why);
    }
}

TEST(Script, ClickTargetsNameAComponentAndAnEntryOrAPath) {
    // The field is empty when the target is an object path. A slash makes it a path whatever else
    // it holds, and so does having no dot or more than one. Without #K the index is 0, so the
    // first two targets read the same; without [N] the entry stays unset, which is not the same as
    // 0.
    const struct {
        const char* target;
        std::optional<FieldTarget> field;
    } good[] = {
        {"UiMainLobby.btnHide", FieldTarget{"UiMainLobby", 0, "btnHide", std::nullopt}},
        {"UiMainLobby#0.btnHide", FieldTarget{"UiMainLobby", 0, "btnHide", std::nullopt}},
        {"ItemHat#3.listBtnBehavior[1]", FieldTarget{"ItemHat", 3, "listBtnBehavior", 1}},
        {"ItemHat.listBtnBehavior[0]", FieldTarget{"ItemHat", 0, "listBtnBehavior", 0}},
        {"Ad.close", FieldTarget{"Ad", 0, "close", std::nullopt}},
        {"UI/Lobby/Play", std::nullopt},
        {"UI/Items#2/Play.x", std::nullopt},
        {"Play", std::nullopt},
        {"a.b.c", std::nullopt},
    };
    for (const auto& c : good) {
        // The added comment starts after a blank, whereas the # inside a target such as ItemHat#3
        // belongs to the target and must not cut it short.
        const ParsedScript p = ParseScript(std::string("1 click ") + c.target + " #a comment\n", "s.txt");
        ASSERT_TRUE(p.ok()) << c.target << ": " << p.error;
        const ScriptCommand& command = p.script.commands[0];
        EXPECT_EQ(command.target, c.target);
        // Both must have a field or both lack one before the members are compared, since the lines
        // below dereference the two.
        ASSERT_EQ(command.field.has_value(), c.field.has_value()) << c.target;
        if (!c.field) continue;
        EXPECT_EQ(command.field->type, c.field->type) << c.target;
        EXPECT_EQ(command.field->index, c.field->index) << c.target;
        EXPECT_EQ(command.field->field, c.field->field) << c.target;
        EXPECT_EQ(command.field->entry, c.field->entry) << c.target;
    }
    // These have one dot and no slash, so they are taken for a component's field and refused when
    // # or the brackets are malformed. They must not pass as object paths, which would only fail
    // later, when clicked. A K too large for a number is refused in the same way.
    for (const char* target : {"ItemHat#.list[1]", "ItemHat#x.list", "ItemHat#-1.list", "ItemHat#1#2.list",
                               "ItemHat.list[", "ItemHat.list[]", "ItemHat.list[1]x", "ItemHat.list[1][2]",
                               "ItemHat.[1]", "ItemHat.list]", "ItemHat#99999999999999999999999.list"}) {
        const ParsedScript p = ParseScript(std::string("1 click ") + target + "\n", "s.txt");
        EXPECT_EQ(p.error,
                  std::string("s.txt line 1: '") + target +
                      "' is not a target Type#K.field[N] (K and N whole numbers, both parts optional)");
    }
    const ParsedScript back = ParseScript("1 back\n", "s.txt");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.script.commands[0].kind, ScriptCommand::Kind::Back);
}

// A binary file would echo its bytes to the terminal in the error; it is refused as not text instead.
TEST(Script, OnlyTextIsAScript) {
    using namespace std::string_literals;
    const struct {
        // A std::string and not a char pointer, because one case holds a zero byte that would end
        // a C string early. Some literals are split in two so that the hex escape does not swallow
        // the letters or digits after it.
        std::string text;
        const char* error;  // nullptr: read
    } cases[] = {
        {"1 key left # café, naïve: UTF-8 is text\n", nullptr},
        {"1 key left\n2 key \x1b[2Jright\n", "s.txt line 2: byte 0x1B in column 7 is not text"},
        {"1 key left # \0 in a comment\n"s, "s.txt line 1: byte 0x00 in column 14 is not text"},
        {"\x7f"
         "ELF\x02\x01",
         "s.txt line 1: byte 0x7F in column 1 is not text"},
        {"1 key left \xff\n", "s.txt line 1: byte 0xFF in column 12 is not text"},
        {"1 key \xc3(\n", "s.txt line 1: byte 0xC3 in column 7 is not text"},
        {"1 key \xc2\x9b"
         "2J\n",
         "s.txt line 1: byte 0xC2 in column 7 is not text"},  // C1 CSI
    };
    // Columns count bytes from 1, and comments are checked as well: the zero byte after "1 key
    // left # " is in column 14. A broken UTF-8 sequence is reported at its first byte.
    for (const auto& c : cases) {
        const ParsedScript p = ParseScript(c.text, "s.txt");
        if (!c.error) {
            EXPECT_TRUE(p.ok()) << p.error;
            continue;
        }
        // Compares only the start of the message, so more may follow the part given in the table.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
        EXPECT_TRUE(p.script.commands.empty());
    }
}

TEST(Script, AFileThatIsNotAScriptIsNamed) {
    engine::testing::ContentFolder folder;
    folder.Write("play.txt", "1 quit\n");
    EXPECT_TRUE(ReadScriptFile(folder.path() + "/play.txt").ok());
    // A folder gets a message of its own, apart from a file that cannot be read.
    EXPECT_EQ(ReadScriptFile(folder.path()).error,
              "the script " + folder.path() + " is a folder, not a file");
    EXPECT_EQ(ReadScriptFile(folder.path() + "/none.txt").error,
              "the script " + folder.path() + "/none.txt cannot be read");
}

TEST(Script, ASwipeMayBeginOnlyOnceThePreviousFingerHasLifted) {
    // Down in frame 60, moved in 61, lifted in 62: the next may go down in 63.
    EXPECT_TRUE(ParseScript("1 swipe left\n1.05 swipe right\n", "s").ok());
    const ParsedScript p = ParseScript("1 swipe left\n1.1 key up\n1.03 swipe right\n", "s");
    EXPECT_EQ(p.error,
              "s line 3: the swipe in frame 62 begins before the swipe of line 1 has lifted (frame 62)");
}

}  // namespace
}  // namespace session

namespace session {
namespace {

TEST(Script, ATimeOfAFrameActsInThatFrame) {
    // Cut to six decimals, not rounded: 0.016667 * 60 is just over 1 and would act in frame 2,
    // while 0.016666 stays in frame 1. Times that come out even lose their trailing zeros, as 90 /
    // 60 gives "1.5".
    EXPECT_EQ(TimeOfFrame(1), "0.016666");
    EXPECT_EQ(TimeOfFrame(60), "1");
    EXPECT_EQ(TimeOfFrame(90), "1.5");
    EXPECT_EQ(TimeOfFrame(324), "5.4");
    // Every frame of a long run: a rounded time would land some in the next frame.
    for (int frame = 1; frame <= 200000; ++frame)
        ASSERT_EQ(FrameAt(std::stod(TimeOfFrame(frame))), frame) << TimeOfFrame(frame);
}

TEST(Script, AFingerGoesDownMovesAndLiftsAtAPointOrIsTakenAway) {
    // Down, move and up need a point, while cancel takes none. Coordinates may have a fraction or
    // an exponent, so 1e2 is read as 100.
    const ParsedScript p = ParseScript(
        "1 finger down 270 480.5\n1.1 finger move 200 480\n1.2 finger up 1e2 480\n2 finger cancel\n",
        "f.txt");
    ASSERT_TRUE(p.ok()) << p.error;
    const auto& c = p.script.commands;
    ASSERT_EQ(c.size(), 4u);
    // In the order of the script's lines, which is also their time order, so entry i belongs to
    // command i.
    const FingerOp ops[] = {FingerOp::Down, FingerOp::Move, FingerOp::Up, FingerOp::Cancel};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, ScriptCommand::Kind::Finger);
        EXPECT_EQ(c[i].finger, ops[i]);
    }
    // 270 and 480.5 are exact in a float, so plain equality is enough.
    EXPECT_EQ(c[0].x, 270);
    EXPECT_EQ(c[0].y, 480.5f);
    EXPECT_EQ(c[2].x, 100);
    EXPECT_EQ(c[0].text, "finger down 270 480.5");

    // Covers a missing operation, a missing or extra number, a negative or nan coordinate, a
    // cancel with a point, an unknown operation and a coordinate that is too large.
    for (const char* bad : {"1 finger\n", "1 finger down 270\n", "1 finger down 270 480 9\n",
                            "1 finger up -1 480\n", "1 finger move 270 nan\n", "1 finger cancel 3 4\n",
                            "1 finger press 1 2\n", "1 finger down 200001 1\n"}) {
        const ParsedScript b = ParseScript(bad, "f.txt");
        EXPECT_FALSE(b.ok()) << bad;
        // Only the line number and the word "finger" are fixed here; the rest of the wording is
        // free to change.
        EXPECT_EQ(b.error.rfind("f.txt line 1: finger", 0), 0u) << b.error;
    }
}

}  // namespace
}  // namespace session
