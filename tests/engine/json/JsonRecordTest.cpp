/*
 * Checks the JSON record macro by writing small structs to text with ToJson and reading text back
 * over existing structs with FromJsonOverwrite. The record types here cover enums, integers of
 * several widths, floats, strings, lists and nested records. A fixture routes error logs into a
 * list, so tests can tell trouble reported through JsonResult, as reading does, from trouble that
 * is logged, as writing does. One fully populated sample record feeds the exact-text, round-trip,
 * partial-read and rejection tests.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace engine {
namespace {

// The value is stored as its number: Boss is written as 2, and reading the name "Boss" is
// rejected.
enum class LevelType { Tutorial = 0, Normal = 1, Boss = 2 };

struct Item {
    std::string name;
    int count = 0;
    bool operator==(const Item&) const = default;
};
ENGINE_JSON_RECORD(Item, name, count)

struct Progress {
    LevelType type = LevelType::Tutorial;
    // Several members start at something other than zero or empty, so the text of a default record
    // shows that these initialisers were kept.
    int level = 1;
    float speed = 1.0f;
    std::string title = "start";
    std::vector<int> scores;
    std::vector<Item> items;
    Item best;
    bool unlocked = false;
    std::int64_t coins = 0;
    std::uint8_t lives = 3;
    double distance = 0;
    std::vector<std::string> tags;
    // Compares member by member and floats exactly. It relies on Item having its own operator==,
    // because items and best are compared through it.
    bool operator==(const Progress&) const = default;
};
// The names follow the struct's declaration order, and the exact text expected below follows it
// too. A member added here changes that text.
ENGINE_JSON_RECORD(Progress, type, level, speed, title, scores, items, best, unlocked, coins, lives, distance,
                   tags)

struct Single {
    float value = 0;
};
ENGINE_JSON_RECORD(Single, value)

// Captures logged errors for the length of a test.
class JsonRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds this fixture's pointer, so it must be removed before the fixture goes
        // away. The message arrives as a view and is copied into a string, since the view need not
        // outlive the call.
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    // GoogleTest runs this even after a failed ASSERT, so the sink is never left pointing at a
    // dead fixture.
    void TearDown() override { Log::Reset(); }

    static Progress Sample() {
        Progress p;
        p.type = LevelType::Boss;
        p.level = 7;
        p.speed = 1.5f;
        // Holds a quote, a line break and a backslash, each of which JSON must escape.
        p.title = "say \"hi\"\n\\ ok";
        p.scores = {3, -1, 2};
        p.items = {{"coin", 2}, {"gem", 1}};
        p.best = {"star", 9};
        p.unlocked = true;
        // This is -(2^53 + 1), which a double cannot hold. Passing it through one would change the
        // last digit and fail both the text and round-trip tests.
        p.coins = -9007199254740993;
        // The top of the 8-bit range. It must come out as the number 255 and not as a character.
        p.lives = 255;
        p.distance = 0.1;
        p.tags = {"a", "é"};
        return p;
    }

    std::vector<std::string> errors;
};

TEST_F(JsonRecordTest, WritesCompactTextInDeclarationOrder) {
    // In the raw strings a backslash stands for itself, so \n there is the two-character escape
    // and not a line break.
    EXPECT_EQ(
        ToJson(Sample()),
        R"({"type":2,"level":7,"speed":1.5,"title":"say \"hi\"\n\\ ok","scores":[3,-1,2],)"
        R"("items":[{"name":"coin","count":2},{"name":"gem","count":1}],"best":{"name":"star","count":9},)"
        R"("unlocked":true,"coins":-9007199254740993,"lives":255,"distance":0.1,"tags":["a","é"]})");
    // Whole floating-point values keep a fraction, 1.0 and 0.0, while integers have none.
    EXPECT_EQ(
        ToJson(Progress{}),
        R"({"type":0,"level":1,"speed":1.0,"title":"start","scores":[],"items":[],"best":{"name":"","count":0},)"
        R"("unlocked":false,"coins":0,"lives":3,"distance":0.0,"tags":[]})");
    EXPECT_TRUE(errors.empty());
}

TEST_F(JsonRecordTest, RoundTripGivesTheSameRecord) {
    const Progress original = Sample();
    Progress read;
    const JsonResult result = FromJsonOverwrite(ToJson(original), read);
    EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(read, original);
}

TEST_F(JsonRecordTest, FloatsReadBackExactlyInShortDigits) {
    EXPECT_EQ(ToJson(Single{0.1f}), R"({"value":0.1})");
    EXPECT_EQ(ToJson(Single{-2.75e-3f}), R"({"value":-0.00275})");
    // Bit patterns across the whole finite range, subnormals and both signs included.
    for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 0x3F3F3u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits) | sign);
            // Starts at 42 so that a read which stored nothing would show up.
            Single read{42.0f};
            ASSERT_TRUE(FromJsonOverwrite(ToJson(Single{value}), read));
            // Compares bits because -0.0 == 0.0 holds for floats, which would hide a lost sign.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(value))
                << value << " written as " << ToJson(Single{value});
        }
    }
    for (const float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min()}) {
        Single read;
        ASSERT_TRUE(FromJsonOverwrite(ToJson(Single{value}), read));
        EXPECT_EQ(read.value, value);
    }
}

TEST_F(JsonRecordTest, PartialObjectSetsOnlyThePresentMembers) {
    Progress p = Sample();
    // Covers a plain member, a nested record given in part, a name the record lacks and an empty
    // list. The empty list clears scores, whereas leaving the member out would have kept its three
    // values.
    const JsonResult result =
        FromJsonOverwrite(R"({"level":12,"best":{"count":4},"unknown":[1,{"x":2}],"scores":[]})", p);
    ASSERT_TRUE(result) << result.error;
    Progress expected = Sample();
    expected.level = 12;
    expected.best.count = 4;  // the nested record keeps its name
    expected.scores.clear();
    EXPECT_EQ(p, expected);

    Progress fresh;
    ASSERT_TRUE(FromJsonOverwrite("{}", fresh));
    EXPECT_EQ(fresh, Progress{});
}

TEST_F(JsonRecordTest, BadTextOrMembersLeaveTheRecordUnchangedAndSayWhy) {
    struct Case {
        const char* text;
        // Searched for as a substring, so a case may check just the member's path or the complete
        // reason.
        const char* errorPart;
    };
    const Case cases[] = {
        {"", "malformed JSON"},
        {R"({"level":3)", "malformed JSON"},
        {R"({"level":3} x)", "malformed JSON"},
        {"[1,2]", "expected an object, found array"},
        {R"({"level":"7"})", "member 'level': expected an integer in -2147483648..2147483647, found string"},
        {R"({"level":1.5})",
         "member 'level': expected an integer in -2147483648..2147483647, found number 1.5"},
        {R"({"level":5000000000})", "member 'level': expected an integer"},
        {R"({"lives":-1})", "member 'lives': expected an integer in 0..255, found number -1"},
        {R"({"lives":256})", "member 'lives'"},
        {R"({"coins":9223372036854775808})", "member 'coins'"},
        {R"({"type":"Boss"})", "member 'type'"},
        {R"({"speed":"fast"})", "member 'speed': expected a finite number, found string"},
        {R"({"speed":1e39})", "member 'speed': expected a finite number"},
        {R"({"title":null})", "member 'title': expected a string, found null"},
        {R"({"unlocked":1})", "member 'unlocked': expected a boolean, found number 1"},
        {R"({"scores":[1,"a"]})", "member 'scores[1]': expected an integer"},
        {R"({"scores":{}})", "member 'scores': expected an array, found object"},
        {R"({"items":[{"name":"a"},{"count":true}]})", "member 'items[1].count'"},
        {R"({"best":[]})", "member 'best': expected an object, found array"},
        {R"({"level":9,"tags":["x",2]})", "member 'tags[1]': expected a string, found number 2"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case. The last one has a valid level 9 ahead of the bad tags[1],
        // so it proves that members read before the failure are not kept either.
        Progress p = Sample();
        const JsonResult result = FromJsonOverwrite(c.text, p);
        EXPECT_FALSE(result) << c.text;
        EXPECT_FALSE(result.success) << c.text;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_EQ(p, Sample()) << c.text;
    }
    EXPECT_TRUE(errors.empty()) << "reading leaves logging to the caller";
}

TEST_F(JsonRecordTest, UnwritableValuesAreLoggedAndReplaced) {
    // JSON has no notation for NaN or infinity, so 0.0 is written and one error is logged for
    // each.
    EXPECT_EQ(ToJson(Single{std::numeric_limits<float>::quiet_NaN()}), R"({"value":0.0})");
    EXPECT_EQ(ToJson(Single{-std::numeric_limits<float>::infinity()}), R"({"value":0.0})");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'value'"), std::string::npos) << errors[0];

    // The byte 0xFF cannot occur in UTF-8. The "b" is a separate literal because a hex escape
    // would otherwise take it as another digit. The output has EF BF BD, the replacement character
    // U+FFFD, in place of the bad byte.
    Item bad{std::string("a\xFF") + "b", 1};
    EXPECT_EQ(ToJson(bad),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\",\"count\":1}");
    // The list still holds the two errors from above, so the bad string added exactly one.
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace engine
