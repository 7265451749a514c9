// A seeded mutation loop over what comes from files: the scene loader on the game's own scenes and
// templates, the level record on its stored JSON, and the input script reader on real scripts. Mutations
// know the structure (nesting past the bound, huge and out-of-range numbers, wrong types, dropped and
// repeated members) and the bytes (flips, cuts, stray tokens). Deterministic and bounded, so it runs with
// every test under the sanitizers: a crash, a hang or an escaped exception is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/Script.h"
#include "engine/data/SceneLoader.h"
#include "engine/json/JsonRecord.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/data/DataLevel.h"
#include "support/GameFixture.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kContent = RUNNER_SOURCE_DIR "/content";
// Stands in the tree for a raw text put in after dumping: numbers JSON cannot hold, nesting too deep.
constexpr const char* kPlaceholder = "\x01raw\x01";

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    // Directory order is unspecified, so the paths are sorted; otherwise the same seed would pick
    // different texts on different machines.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const auto& p : paths)
        texts.push_back(ReadAll(p));
    return texts;
}

// Makes changed texts from one seeded generator. Every choice draws from it in turn, so adding or
// removing a single draw changes all the texts that follow, and a given iteration can be repeated
// only by running the ones before it.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // Gives 0 to n - 1, and 0 for n = 0, where the distribution's upper bound would wrap round to
    // the largest size_t.
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    // Below gives 0 to 99, so Chance(80) holds for the 80 values 0 to 79.
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        // The list must not be empty: Below(0) gives 0, and there would be no item at that index.
        return items[Below(items.size())];
    }

    // A JSON text changed in its structure (when it parses) and then, sometimes, in its bytes.
    std::string MutateJson(const std::string& text) {
        std::string out = text;
        // Parsing without exceptions gives a discarded value for bad text, which then goes on to
        // the byte changes only.
        Json doc = Json::parse(text, nullptr, false);
        if (!doc.is_discarded() && Chance(80)) {
            // Shared by all the steps, so a document gets at most one raw text; the cases that
            // fill it do nothing once it is set.
            std::string raw;
            const int steps = 1 + static_cast<int>(Below(3));
            for (int i = 0; i < steps; ++i)
                MutateTree(doc, raw);
            out = doc.dump();
            // The placeholder is searched for in its dumped form, with its quotes and escapes, so
            // the raw text replaces the quotes too and stands as a bare value. A later step may
            // have dropped the placeholder, and then nothing is replaced; if a step copied it,
            // only the first copy is, and the others stay as strings.
            if (const size_t at = out.find(Json(kPlaceholder).dump()); at != std::string::npos)
                out.replace(at, Json(kPlaceholder).dump().size(), raw);
        }
        // Drawn apart from the tree changes, so about 0.2 * 0.6 = 12 percent of the texts that
        // parse come back just as they were.
        if (Chance(40)) MutateBytes(out);
        return out;
    }

    // A script changed line by line and word by word, then sometimes in its bytes.
    std::string MutateScript(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Real command words are mixed with bad times, unknown names and stray bytes, so a changed
        // line may still be a command or fail at different points of the reader.
        static const std::vector<std::string> words = {"0",
                                                       "1",
                                                       "-1",
                                                       "1e7",
                                                       "1e8",
                                                       "1e308",
                                                       "nan",
                                                       "inf",
                                                       "0.0166667",
                                                       "key",
                                                       "swipe",
                                                       "click",
                                                       "quit",
                                                       "left",
                                                       "right",
                                                       "up",
                                                       "down",
                                                       "sideways",
                                                       "#",
                                                       "UiMainLobby.btnHide",
                                                       "UI/Lobby/Play",
                                                       "a.b.c",
                                                       ".",
                                                       "/",
                                                       "UiWin.btnNothing",
                                                       "\t",
                                                       "\r",
                                                       "\xe2\x80\x8b",
                                                       "\xc3"};
        const int steps = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < steps && !lines.empty(); ++i) {
            std::string& line = lines[Below(lines.size())];
            switch (Below(4)) {
                case 0:
                    // Repeats the line at a random place, which also puts times out of order. The
                    // line is a reference into this same vector, which a single insert allows for,
                    // but it must not be used afterwards, since the insert may move the strings.
                    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size())), line);
                    break;
                case 1:
                    // The whole line becomes two or three random words.
                    line = Pick(words) + " " + Pick(words) + (Chance(50) ? " " + Pick(words) : "");
                    break;
                case 2: {
                    const size_t space = line.find(' ');
                    // Only the first word, where a command has its time, is replaced; a line
                    // without a space is replaced whole.
                    line = Pick(words) + (space == std::string::npos ? "" : line.substr(space));
                    break;
                }
                default:
                    // The place may be inside a word, so this can split words as well as add one.
                    line.insert(Below(line.size() + 1), " " + Pick(words));
            }
        }
        // Each line gets a newline, so a script that ended without one gains it here.
        std::string out;
        for (const std::string& line : lines)
            out += line + "\n";
        if (Chance(30)) MutateBytes(out);
        return out;
    }

private:
    // A node of the tree, each equally likely.
    Json* AnyNode(Json& root) {
        // Picks evenly in one walk without counting first: the n-th node seen replaces the choice
        // with a chance of 1 in n. The root is taken first, as Below(1) is 0; in a tree of three
        // nodes it survives with 1/2 * 2/3 = 1/3, the same as the others. The explicit stack keeps
        // a deep tree from using up the call stack.
        Json* chosen = &root;
        size_t seen = 0;
        std::vector<Json*> stack{&root};
        while (!stack.empty()) {
            Json* node = stack.back();
            stack.pop_back();
            if (Below(++seen) == 0) chosen = node;
            if (node->is_structured())
                for (auto& child : *node)
                    stack.push_back(&child);
        }
        return chosen;
    }

    // Makes one change at one random node. The cases that need an object or an array do nothing
    // when the node is something else, so a step may leave the tree as it was.
    void MutateTree(Json& doc, std::string& raw) {
        // Numbers a Json value can hold. Those in rawTexts below go in as text after dumping, such
        // as 18446744073709551616, one more than the largest here.
        static const std::vector<Json> numbers = {2147483647,
                                                  -2147483648LL,
                                                  2147483648LL,
                                                  9223372036854775807LL,
                                                  18446744073709551615ULL,
                                                  -1,
                                                  0,
                                                  1e300,
                                                  -1e300,
                                                  1e-300,
                                                  0.5};
        static const std::vector<std::string> rawTexts = {
            "1e400", "-1e400", "18446744073709551616", "1e-400", "-0", "123456789012345678901234567890"};
        static const std::vector<Json> wrongTypes = {nullptr,
                                                     true,
                                                     "",
                                                     "x",
                                                     "../../etc/passwd",
                                                     "/etc/passwd",
                                                     Json::array(),
                                                     Json::object(),
                                                     Json::array({1, 2, 3}),
                                                     Json{{"template", "Track/Coin"}}};
        Json* node = AnyNode(doc);
        switch (Below(8)) {
            case 0:
                *node = Pick(numbers);
                break;
            case 1:
                *node = Pick(wrongTypes);
                break;
            case 2:  // nested past the bound, or just short of it
                if (raw.empty()) {
                    // A depth of 20 gives twenty opening brackets, a 1 and twenty closing ones. It
                    // is built as text because dumping a Json tree recurses once per level, and
                    // 200000 levels could overflow the stack here, before the loader ever sees
                    // them.
                    static const std::vector<int> depths = {20, 63, 64, 65, 10000, 200000};
                    const int depth = Pick(depths);
                    raw = std::string(static_cast<size_t>(depth), '[') + "1" +
                          std::string(static_cast<size_t>(depth), ']');
                    *node = kPlaceholder;
                }
                break;
            case 3:
                if (raw.empty()) {
                    raw = Pick(rawTexts);
                    *node = kPlaceholder;
                }
                break;
            case 4:  // a member or element dropped
                if (node->is_object() && !node->empty()) {
                    // Object members have no index, so the iterator is walked to the chosen one.
                    auto it = node->begin();
                    std::advance(it, static_cast<std::ptrdiff_t>(Below(node->size())));
                    node->erase(it);
                } else if (node->is_array() && !node->empty()) {
                    node->erase(Below(node->size()));
                }
                break;
            case 5:  // an element repeated
                if (node->is_array() && !node->empty()) {
                    // A copy, not a reference: push_back may move the array's elements while they
                    // are being added.
                    const Json element = (*node)[Below(node->size())];
                    // Scalars past the bound on lists; whole objects only a few times, to keep files small.
                    const size_t times = 1 + Below(!element.is_structured() && Chance(20) ? 12000 : 5);
                    for (size_t i = 0; i < times; ++i)
                        node->push_back(element);
                }
                break;
            // The other part may contain this node or lie inside it, so it is copied in full
            // before the node is overwritten.
            case 6:  // another part of the file put here
                *node = Json(*AnyNode(doc));
                break;
            default:  // a key renamed
                if (node->is_object() && !node->empty()) {
                    auto it = node->begin();
                    std::advance(it, static_cast<std::ptrdiff_t>(Below(node->size())));
                    // Taken out before the erase, which destroys the member and its iterator.
                    Json value = it.value();
                    static const std::vector<std::string> keys = {"name",     "template", "components",
                                                                  "children", "fields",   "type",
                                                                  "objects",  "position", "level"};
                    const std::string key = Pick(keys);
                    // The new key may already be in the object; its old value is then overwritten,
                    // and the object ends up one member shorter.
                    node->erase(it);
                    (*node)[key] = std::move(value);
                }
        }
    }

    void MutateBytes(std::string& text) {
        // The last token is built by length, because a literal holding only a zero byte would give
        // an empty string.
        static const std::vector<std::string> tokens = {
            "[",       "]",       "{",    "}",    "\"",
            ",",       ":",       "-",    "null", "1e999",
            "\\u0000", "\\ud800", "\xff", "\n",   std::string(1, '\0')};
        const int steps = 1 + static_cast<int>(Below(3));
        for (int i = 0; i < steps; ++i) {
            // May equal the size, one past the last byte. Inserting, erasing and resizing accept
            // that place; the bit flip has to check for it.
            const size_t at = Below(text.size() + 1);
            switch (Below(5)) {
                case 0:
                    // Flips a single bit, one of the eight in the byte.
                    if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
                    break;
                case 1:
                    text.insert(at, Pick(tokens));
                    break;
                case 2:
                    // Takes out up to 63 bytes; a count that runs past the end stops there.
                    text.erase(at, Below(64));
                    break;
                case 3:
                    text.resize(at);  // cut short, as by a full disk
                    break;
                default:
                    // Repeats up to 127 bytes of the text elsewhere in it. substr returns a copy,
                    // so the text is not inserted from itself while it moves.
                    text.insert(at, text.substr(Below(text.size() + 1), Below(128)));
            }
        }
    }

    std::mt19937 random_;
};

// The members live for a whole test, not for one iteration, so log lines and any state in the
// game's statics carry over from one mutated text to the next.
class ContentFuzz : public ::testing::Test {
protected:
    game::testing::FreshGameStatics fresh;
    engine::testing::LogCapture log;  // the loaders' errors stay out of the output
};

TEST_F(ContentFuzz, SceneLoaderTakesMutatedScenesAndTemplates) {
    std::vector<std::string> corpus = FilesUnder(std::string(kContent) + "/scenes");
    for (std::string& text : FilesUnder(std::string(kContent) + "/resources"))
        corpus.push_back(std::move(text));
    // A nearly empty corpus would make the loop prove very little, and Pick needs at least one
    // text.
    ASSERT_GT(corpus.size(), 20u);
    // The assets the scenes name, so that loads get past them to the fields behind.
    RegisterGameTypes();
    LoadGameSounds(kContent);
    LoadGameData(kContent);
    engine::World world(kContent);
    // A fixed seed, so every run goes through the same texts and a reported iteration number can
    // be found again.
    Mutator mutate(20240611);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text = mutate.MutateJson(mutate.Pick(corpus));
        // Caught inside the loop, so an escaped exception is reported with its iteration and the
        // remaining texts are still tried.
        try {
            const engine::LoadResult result =
                engine::SceneLoader::LoadText(text, "fuzz.json", world.resources());
            (result.ok() ? loaded : refused) += 1;
            if (!result.ok()) {
                // A refused text must not leave a half-built tree behind.
                EXPECT_TRUE(result.tree.empty()) << "iteration " << i;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "iteration " << i << ": " << e.what();
        }
    }
    // The mutations reach past the parser both ways.
    EXPECT_GT(loaded, 200);
    EXPECT_GT(refused, 1000);
}

TEST_F(ContentFuzz, LevelRecordReadsBackWhatItWrites) {
    DataLevel sample;
    // Written before the setters run, so the corpus holds the default record as well as the filled
    // one.
    std::vector<std::string> corpus = {engine::ToJson(sample)};
    sample.SetLevel(12);
    sample.SetLevelType(LevelType::Bonus);
    sample.SetDisplayLevel(40);
    sample.SetKeyCollected(true);
    corpus.push_back(engine::ToJson(sample));
    Mutator mutate(7);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = mutate.MutateJson(mutate.Pick(corpus));
        // A new record each time, so what one text wrote cannot hide what the next one does.
        DataLevel record;
        const std::string before = engine::ToJson(record);
        const engine::JsonResult result = engine::FromJsonOverwrite(text, record);
        if (!result) {
            // Reading is all or nothing: an error found late in the text must not leave earlier
            // members already written.
            EXPECT_EQ(engine::ToJson(record), before) << "a refused text leaves the record as it was";
            continue;
        }
        ++read;
        DataLevel again;
        // The record, not the mutated text, is written out and read again. Whatever values were
        // accepted have to survive that trip, or a stored record could not be loaded later.
        // Comparing the two JSON texts covers every member that is written.
        ASSERT_TRUE(engine::FromJsonOverwrite(engine::ToJson(record), again)) << text;
        EXPECT_EQ(engine::ToJson(again), engine::ToJson(record)) << text;
    }
    // More than a tenth of the texts must be accepted, or the round trip above would hardly be
    // tested.
    EXPECT_GT(read, 2000);
}

TEST_F(ContentFuzz, ScriptReaderRefusesWithoutEchoingControlBytes) {
    // The second script has comments, a blank line, no newline at its end and times out of order,
    // with 10 before 4.
    const std::vector<std::string> corpus = {
        "1 click UiMainLobby.btnHide\n5.4 key left\n10 key right\n21 click UiWin.btnCollectGold\n",
        "# a comment line\n\n2.5 swipe up   # trailing\n1 click UI/Lobby/Play\n3 key left\n10 quit\n4 swipe "
        "down",
        "0 swipe left\n0.05 swipe right\n1 swipe up\n1.1 swipe down\n"};
    Mutator mutate(99);
    int read = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = mutate.MutateScript(mutate.Pick(corpus));
        const session::ParsedScript parsed = session::ParseScript(text, "fuzz.txt");
        if (parsed.ok()) {
            ++read;
            // Commands come out ordered by frame even when the script's lines are not.
            EXPECT_TRUE(std::is_sorted(parsed.script.commands.begin(), parsed.script.commands.end(),
                                       [](const auto& a, const auto& b) { return a.frame < b.frame; }));
            continue;
        }
        // A script is refused as a whole; no commands from its good lines are kept.
        EXPECT_TRUE(parsed.script.commands.empty());
        // The error may quote words of the script, and the mutations put control bytes into those.
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // wrongly count as below 0x20.
        for (const char c : parsed.error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                ADD_FAILURE() << "iteration " << i << ": a control byte in the error";
                // One failure for each text is enough, however many such bytes its error holds.
                break;
            }
    }
    // More than 2000 of the 40000 scripts must be accepted, so that the check on the order is
    // really exercised.
    EXPECT_GT(read, 2000);
}

}  // namespace
