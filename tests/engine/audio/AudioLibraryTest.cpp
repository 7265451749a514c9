/*
 * Writes recipe files into a content folder, loads them through AudioLibrary, then checks the
 * returned count, the clips that Assets can find by name and the lines left in the log. The bad
 * input is packed into one file between good recipes, which shows that a failed recipe costs only
 * itself, while a file that cannot be understood as a whole adds nothing. Finished clips are also
 * measured for peak level, and a folder load is checked for its order and its replacement of clips
 * with the same name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::ContentFolder;

class AudioLibraryTest : public testing::WorldTest {
protected:
    // gtest builds a new fixture for each test, so every test writes through its own ContentFolder
    // object.
    ContentFolder content;
};

// Members without the enclosing braces, so that a test can splice them in after a name and close
// the object itself.
constexpr const char* kTone = R"("parts":[{"wave":"sine","frequency":440,"length":0.1}])";

// One row per recipe that must fail. The pointers own nothing, so a string built at run time has
// to outlive the table that points into it.
struct BadRecipe {
    const char* recipe;  // the members after the name
    const char* name;
    const char* message;
};

// Joins copies of item with the separator between them only: Repeated("C4", 3, " ") gives "C4 C4
// C4". The first copy is taken before the loop, so a count of 0 or less still yields one.
std::string Repeated(const std::string& item, int count, const std::string& between = ",") {
    std::string out = item;
    for (int i = 1; i < count; ++i)
        out += between + item;
    return out;
}

TEST_F(AudioLibraryTest, BadRecipesAreLoggedWithFileAndNameAndSkipped) {
    // Counts that would make one recipe cost without end.
    const std::string manyParts = R"("parts":[)" + Repeated(R"({"wave":"sine","length":0.1})", 65) + "]";
    // 17 tracks is one over the limit of 16, just as the 65 parts above are one over 64; the limit
    // itself would be accepted.
    const std::string manyTracks =
        R"("music":{"tempo":120,"tracks":[)" + Repeated(R"({"wave":"sine","pattern":"C4"})", 17) + "]}";
    // 5000 notes joined by spaces make 5000 steps, over the limit of 4096.
    const std::string longPattern =
        R"("music":{"tempo":400,"tracks":[{"wave":"sine","pattern":")" + Repeated("C4", 5000, " ") + "\"}]}";
    // The last row is valid in itself and fails only because the file already opens with a recipe
    // called Good. The names are unique among the rows, so each log line can be traced to its
    // case.
    const BadRecipe cases[] = {
        {manyParts.c_str(), "ManyParts", "a recipe has at most 64 parts, not 65"},
        {manyTracks.c_str(), "ManyTracks", "music: music has at most 16 tracks, not 17"},
        {longPattern.c_str(), "LongPattern", "music: track 1: pattern: the pattern has more than 4096 steps"},
        {R"("lenght":1, "parts":[{"wave":"sine","length":0.1}])", "TopTypo", "unknown field 'lenght'"},
        {R"("parts":[{"wave":"sine","length":0.1},{"wave":"sine","frequncy":3,"length":0.1}])", "PartTypo",
         "part 2: unknown field 'frequncy'"},
        {R"("parts":[{"wave":"sine","length":0.1,"envelope":{"atack":0.1}}])", "EnvelopeTypo",
         "part 1: envelope: unknown field 'atack'"},
        {R"("parts":[{"wave":"sinus","length":0.1}])", "Wave", "'sinus' is not a wave"},
        {R"("parts":[{"wave":"sine","frequency":"H4","length":0.1}])", "Note", "\"H4\" is not a note name"},
        {R"("parts":[{"wave":"sine","volume":1.5,"length":0.1}])", "Volume",
         "'volume' must be from 0 to 1, not 1.5"},
        {R"("parts":[{"wave":"sine"}])", "NoLength", "a part needs a 'length'"},
        {R"("parts":[])", "NoParts", "'parts' must be a list of at least one part"},
        {R"("peak":0.5)", "Neither", "a recipe has either 'parts' or 'music'"},
        {R"("parts":[{"drum":"cowbell"}])", "Drum", "'cowbell' is not a drum (kick, snare, hat)"},
        {R"("music":{"tracks":[{"wave":"sine","pattern":"C4"}]})", "NoTempo", "music: music needs a 'tempo'"},
        {R"("music":{"tempo":120,"tracks":[{"wave":"sine","pattern":"C4 X9"}]})", "Token",
         "music: track 1: pattern: 'X9' is not a note name or MIDI number"},
        {R"("music":{"tempo":120,"tracks":[{"wave":"sine","pattern":"- C4"}]})", "Hold",
         "step 1: '-' holds no note"},
        {R"("music":{"tempo":120,"tracks":[{"drum":"kick","pattern":"x C4"}]})", "DrumStep",
         "'C4' is not a drum step"},
        {R"("music":{"tempo":120,"steps":2,"tracks":[{"wave":"sine","pattern":"C4 . E4"}]})", "TooLong",
         "the pattern has 3 steps, the loop only 2"},
        {R"("music":{"tempo":20,"steps":4096,"tracks":[{"wave":"sine","pattern":"C4"}]})", "Endless",
         "more than 120"},
        {kTone, "Good", "a second recipe of that name"},
    };
    // The valid Good has to come first, so that the row of that name in the table is the duplicate
    // and the one refused.
    std::string file = R"({"sounds":[{"name":"Good",)" + std::string(kTone) + "}";
    for (const BadRecipe& c : cases)
        file += R"(,{"name":")" + std::string(c.name) + "\"," + c.recipe + "}";
    // Three entries close the list: an object without a name, a bare number, and a valid recipe
    // showing that loading goes on after all the failures.
    file += R"(,{"parts":[]}, 7, {"name":"AlsoGood",)" + std::string(kTone) + "}]}";
    content.Write("audio/sounds.json", file);
    const std::string path = content.path() + "/audio/sounds.json";

    // Only the first Good and AlsoGood count; the duplicate Good does not.
    EXPECT_EQ(AudioLibrary::LoadRecipes(path), 2);

    EXPECT_NE(Assets::Find<AudioClip>("Good"), nullptr);
    EXPECT_NE(Assets::Find<AudioClip>("AlsoGood"), nullptr);
    for (const BadRecipe& c : cases) {
        // The prefix ties the failure to both recipe and file. It is looked for apart from the
        // message, since some messages are only the tail or middle of the logged text.
        const std::string start = "Sound recipe '" + std::string(c.name) + "' in " + path + ": ";
        EXPECT_TRUE(log.Contains(start)) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << c.message;
        // Good is left out because its first recipe did load, so a clip of that name exists
        // although the duplicate was refused.
        if (std::string(c.name) != "Good") {
            EXPECT_EQ(Assets::Find<AudioClip>(c.name), nullptr) << c.name;
        }
    }
    // Entries without a usable name are reported by position, counted from 1. Good is number 1 and
    // the 20 cases are 2 to 21, so the nameless object is 22, the size plus 2, and the bare 7 is
    // 23.
    EXPECT_TRUE(log.Contains("Sound recipe number " + std::to_string(std::size(cases) + 2) + " in " + path +
                             ": a recipe needs a 'name'; skipped"));
    EXPECT_TRUE(log.Contains("Sound recipe number " + std::to_string(std::size(cases) + 3) + " in " + path +
                             ": expected an object, not 7; skipped"));
    // One line for each case plus the two unnamed entries, 22 in all: no failure is reported
    // twice, and the good recipes log nothing.
    EXPECT_EQ(log.lines.size(), std::size(cases) + 2);
}

TEST_F(AudioLibraryTest, UnreadableFilesAddNothing) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* message;
    };
    // The row without a file must stay first, because the later rows write bad.json and leave it
    // there. The last two show that a misspelt key and an extra key are both refused, even with a
    // valid list beside it.
    const Case cases[] = {
        {nullptr, ": cannot be read"},
        {"{\"sounds\": [", ": not valid JSON"},
        {R"({"sound": []})", "must be {\"sounds\": [recipes]}"},
        {R"({"sounds": [], "version": 2})", "must be {\"sounds\": [recipes]}"},
    };
    for (const Case& c : cases) {
        const std::string path = content.path() + "/bad.json";
        if (c.text) content.Write("bad.json", c.text);
        // Two rows expect the same message, so a line left from the earlier one would satisfy the
        // later one.
        log.lines.clear();
        EXPECT_EQ(AudioLibrary::LoadRecipes(path), 0) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_TRUE(log.Contains(path)) << c.message;
    }
}

TEST_F(AudioLibraryTest, MusicSitsUnderTheEffects) {
    content.Write("sounds.json", R"({"sounds":[
        {"name":"Coin","parts":[{"wave":"square","frequency":"E6","length":0.1}]},
        {"name":"Lobby","music":{"tempo":100,"tracks":[{"wave":"saw","pattern":"C3 - G2 -"}]}}]})");
    ASSERT_EQ(AudioLibrary::LoadRecipes(content.path() + "/sounds.json"), 2);
    // Largest absolute sample of a clip. Widening to int first matters for -32768, whose absolute
    // value does not fit in 16 bits.
    auto peak = [](const AudioClip& clip) {
        int p = 0;
        for (int16_t x : clip.data())
            p = std::max(p, std::abs(static_cast<int>(x)));
        return p;
    };
    const int effect = peak(*Assets::Find<AudioClip>("Coin"));
    const int music = peak(*Assets::Find<AudioClip>("Lobby"));
    // Levels are compared in 16-bit units, with one unit of room for rounding. The recipes set no
    // peak of their own, so these are the defaults for parts and for music.
    EXPECT_NEAR(effect, SoundRecipe::kEffectPeak * 32767, 1);
    EXPECT_NEAR(music, SoundRecipe::kMusicPeak * 32767, 1);
    EXPECT_EQ(Assets::Find<AudioClip>("Lobby")->name(), "Lobby");
}

// A folder loads its recipe files in name order, so a later file's recipe replaces an earlier one of the
// same name; other files are left alone and a missing folder is logged.
TEST_F(AudioLibraryTest, FolderLoadsItsRecipeFilesInNameOrder) {
    // b.json is written before a.json, so loading in order of creation would give a different
    // result from loading by name.
    content.Write("audio/b.json",
                  R"({"sounds":[{"name":"Shared","parts":[{"wave":"sine","frequency":440,"length":0.2}]}]})");
    content.Write("audio/a.json", R"({"sounds":[{"name":"Shared",)" + std::string(kTone) +
                                      R"(},{"name":"OnlyA",)" + kTone + "}]}");
    content.Write("audio/notes.txt", "not a recipe file");

    // Counts recipes loaded, not clips left: two from a.json and one from b.json, although Shared
    // replaces its earlier self.
    EXPECT_EQ(AudioLibrary::LoadFolder(content.path() + "/audio"), 3);
    EXPECT_NE(Assets::Find<AudioClip>("OnlyA"), nullptr);
    // Shared lasts 0.1 s in a.json and 0.2 s in b.json, so the length tells which one won.
    EXPECT_NEAR(Assets::Find<AudioClip>("Shared")->length(), 0.2, 0.01);
    // Replacing a clip from an earlier file is silent, unlike a repeated name within one file,
    // which is logged and refused.
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(AudioLibrary::LoadFolder(content.path() + "/missing"), 0);
    EXPECT_TRUE(log.Contains("Sound recipes: cannot read the folder " + content.path() + "/missing"));
}

}  // namespace
}  // namespace engine
