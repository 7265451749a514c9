// The shared JSON reader: nesting bounded before anything is built, members skipped unbuilt, and
// excerpts that stay short.
#include <gtest/gtest.h>

#include "engine/json/JsonText.h"

namespace engine {
namespace {

// Wraps inner in depth pairs of square brackets: Nested(2) gives [[1]]. An object passed as inner
// adds a level of its own.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// Lists and objects count alike: 63 lists around one object make 64 levels and pass, while 64
// lists around it make 65 and fail. The million-level text must come back as an ordinary error
// instead of exhausting the stack.
TEST(JsonText, NestingIsBoundedAtTheLimit) {
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {Nested(kMaxJsonDepth), true},
        {Nested(kMaxJsonDepth + 1), false},
        {Nested(kMaxJsonDepth - 1, R"({"a": 1})"), true},
        {Nested(kMaxJsonDepth, R"({"a": 1})"), false},
        {Nested(1000000), false},
    };
    for (const auto& c : cases) {
        nlohmann::json value;
        std::string error;
        // A failure prints the size, as the text itself can be two million characters long.
        EXPECT_EQ(ParseJson(c.text, value, error), c.ok) << c.text.size();
        if (!c.ok) {
            EXPECT_EQ(error, "lists and objects nest deeper than 64 levels");
        }
    }
    nlohmann::json value;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\": ", value, error));
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // parser's own wording open.
    EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
    // The parser quotes the token it stopped at; a huge one is cut.
    EXPECT_FALSE(ParseJson("[" + std::string(100000, '7') + "]", value, error));
    EXPECT_LT(error.size(), 200u);
}

// A skipped member is left out at every level, and the text inside it is still checked as JSON.
TEST(JsonText, ASkippedMemberIsLeftOutButStillRead) {
    nlohmann::json value;
    std::string error;
    ASSERT_TRUE(
        ParseJson(R"({"shapes": 1, "sprites": [{"name": "A", "shapes": [{"shapes": 2}], "size": [1, 2]}],
                              "other": {"shape": 3}})",
                  value, error, "shapes"))
        << error;
    // The name has to match in full: "shapes" is dropped from the top level and from inside the
    // sprite, but "shape" stays.
    EXPECT_EQ(value, nlohmann::json::parse(R"({"sprites": [{"name": "A", "size": [1, 2]}],
                                                "other": {"shape": 3}})"));
    EXPECT_FALSE(ParseJson(R"({"a": 1, "shapes": [1, }, "b": 2})", value, error, "shapes"));
    EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
    // The outer object plus 64 lists is 65 levels, so the limit counts inside a skipped member
    // too.
    EXPECT_FALSE(ParseJson(R"({"shapes": )" + Nested(kMaxJsonDepth) + "}", value, error, "shapes"));
    EXPECT_EQ(error, "lists and objects nest deeper than 64 levels");
}

// Containers inside the outermost one shrink to [...] or {...} whatever they hold. Long text is
// cut: twelve sevens with their separators take 37 characters, and the three dots bring it to 40.
TEST(JsonText, ExcerptsAreShortAndFlat) {
    const struct {
        nlohmann::json value;
        const char* shown;
    } cases[] = {
        {1.5, "1.5"},
        {"fast", "\"fast\""},
        {nlohmann::json::array(), "[]"},
        {nlohmann::json::parse(R"([1, [2, [3]], {"a": {"b": 1}}])"), "[1, [...], {...}]"},
        {nlohmann::json::parse(R"({"a": [1], "b": true})"), "{\"a\": [...], \"b\": true}"},
        {nlohmann::json(std::vector<int>(100000, 7)), "[7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, ..."},
        {std::string(1000, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonExcerpt(c.value), c.shown);
}

}  // namespace
}  // namespace engine
