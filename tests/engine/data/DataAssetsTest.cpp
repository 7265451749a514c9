/*
 * Checks how JSON files become named data assets that scenes can refer to. Each file gives a
 * registered kind and its fields; the loader fills an object of that kind through its field
 * bindings and stores it under the file's name without the extension. A file that fails logs a
 * single error with the place of the mistake and stores nothing, while the rest of its folder
 * still loads. The types declared here serve as sample kinds, covering enums, nested lists, an
 * object reference and a component that points at an asset.
 */
#include <gtest/gtest.h>

#include "engine/data/ComponentRegistration.h"
#include "engine/data/DataAssets.h"
#include "engine/data/FieldTable.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Resources.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace engine {

enum class Grade { Low, High };
// Pairs each value with its text in JSON, so "High" loads as Grade::High and an unlisted text such
// as "Top" is refused. The parameter is unnamed because only its type matters, to pick the
// overload for this enum.
constexpr auto EnumNames(Grade) {
    return std::array{std::pair{Grade::Low, "Low"}, std::pair{Grade::High, "High"}};
}

namespace {

// An element of the list in PrizeTable, bound in the same way, so errors inside it can be traced
// through the list to the member.
struct Prize {
    Grade grade = Grade::Low;
    int count = 0;
    static void BindFields(Fields<Prize>& f) {
        f.Field("grade", &Prize::grade).Field("count", &Prize::count);
    }
};

// The initial values are what an asset keeps for members its file leaves out, so the tests look
// for "untitled" and 7.
struct PrizeTable {
    std::string title = "untitled";
    int bonus = 7;
    std::vector<Prize> prizes;
    // Bound only to be refused: a data asset cannot refer to objects or templates of a scene.
    Ref<GameObject> owner;
    static void BindFields(Fields<PrizeTable>& f) {
        f.Field("title", &PrizeTable::title)
            .Field("bonus", &PrizeTable::bonus)
            .Field("prizes", &PrizeTable::prizes)
            .Field("owner", &PrizeTable::owner);
    }
};

// Stands for a component in a scene that names a table; the pointer is to const because the asset
// is shared.
class PrizeHolder : public Component {
public:
    std::shared_ptr<const PrizeTable> table;
    static void BindFields(Fields<PrizeHolder>& f) { f.Field("table", &PrizeHolder::table); }
};

class DataAssetsTest : public testing::WorldTest {
protected:
    // Runs for each test, before any loading: the names given here are what "type" in the files
    // and scenes is matched against.
    DataAssetsTest() {
        DataAssets::Register<PrizeTable>("PrizeTable");
        ComponentType::Register<PrizeHolder>("PrizeHolder");
    }
    testing::ContentFolder content;
};

TEST_F(DataAssetsTest, AFileBecomesTheAssetOfItsNameAndKindWithUnwrittenMembersAtTheirDefaults) {
    content.Write("data/Weekly.json", R"({"type": "PrizeTable", "fields": {"title": "Weekly",
        "prizes": [{"grade": "High", "count": 3}, {"count": 1}]}})");
    content.Write("data/Empty.json", R"({"type": "PrizeTable"})");
    // Passed over without a message, since the folder yields two assets and an empty log.
    content.Write("data/notes.txt", "not an asset");

    EXPECT_EQ(DataAssets::LoadFolder(content.path() + "/data"), 2);
    const auto weekly = Assets::Find<PrizeTable>("Weekly");
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->title, "Weekly");
    EXPECT_EQ(weekly->bonus, 7);
    ASSERT_EQ(weekly->prizes.size(), 2u);
    EXPECT_EQ(weekly->prizes[0].grade, Grade::High);
    EXPECT_EQ(weekly->prizes[0].count, 3);
    EXPECT_EQ(weekly->prizes[1].grade, Grade::Low);
    // "fields" may be left out altogether, which leaves all members at their defaults.
    ASSERT_NE(Assets::Find<PrizeTable>("Empty"), nullptr);
    EXPECT_EQ(Assets::Find<PrizeTable>("Empty")->title, "untitled");
    EXPECT_TRUE(log.lines.empty());

    // Scene data then finds it by name like any other asset.
    const LoadResult scene = SceneLoader::LoadText(
        R"({"objects": [{"name": "Chest", "components": [{"type": "PrizeHolder", "fields": {"table": "Weekly"}}]}]})",
        "scene.json", world.resources());
    ASSERT_TRUE(scene.ok()) << scene.error;
    // Compares pointers: the component holds the very asset that Find returned, not a copy with
    // equal contents.
    EXPECT_EQ(scene.tree.roots()[0]->GetComponent<PrizeHolder>()->table, weekly);
}

TEST_F(DataAssetsTest, ABadFileIsLoggedWithItsFileAndFieldAndAddsNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The rows go from the whole file down to single values: broken JSON, a wrong outer shape, an
    // unknown kind, then faults in members. The nested row shows how the message builds up a path,
    // from the member "prizes" to element 1, counted from 0, and its member "count".
    const Case cases[] = {
        {R"({"type": "PrizeTable", "fields": )", "not valid JSON"},
        {R"({"fields": {}})", "must be {\"type\": kind"},
        {R"({"type": "PrizeTable", "fields": {}, "extra": 1})", "must be {\"type\": kind"},
        {R"({"type": "PrizeTable", "fields": [1]})", "must be {\"type\": kind"},
        {R"({"type": "Nothing"})", "'Nothing' is not a kind of data asset"},
        {R"({"type": "PrizeTable", "fields": {"titel": "x"}})", "unknown member 'titel'"},
        {R"({"type": "PrizeTable", "fields": {"prizes": [{"count": 1}, {"count": "two"}]}})",
         "member 'prizes': element 1: member 'count': expected an integer"},
        {R"({"type": "PrizeTable", "fields": {"prizes": [{"grade": "Top"}]}})", "'Top' is not a value"},
        {R"({"type": "PrizeTable", "fields": {"owner": "Chest"}})", "cannot refer to objects"},
        {R"({"type": "PrizeTable", "fields": {"owner": {"template": "Chest"}}})",
         "cannot refer to templates"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each row, so the count of one below belongs to this file alone.
        // The same file name is written over each time.
        log.lines.clear();
        content.Write("data/Broken.json", c.text);
        EXPECT_FALSE(DataAssets::LoadFile(content.path() + "/data/Broken.json")) << c.text;
        EXPECT_EQ(Assets::Find<PrizeTable>("Broken"), nullptr) << c.text;
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("Broken.json")) << log.lines[0].text;
        EXPECT_TRUE(log.Contains(c.message)) << log.lines[0].text;
    }
}

TEST_F(DataAssetsTest, ABadFileDoesNotStopTheRestOfTheFolderAndMissingPlacesAreLogged) {
    content.Write("data/A.json", R"({"type": "PrizeTable", "fields": {"bonus": "x"}})");
    content.Write("data/B.json", R"({"type": "PrizeTable", "fields": {"bonus": 2}})");
    // A fails on the text given for its bonus and B loads, so the result counts the assets added
    // and not the files tried.
    EXPECT_EQ(DataAssets::LoadFolder(content.path() + "/data"), 1);
    EXPECT_EQ(Assets::Find<PrizeTable>("A"), nullptr);
    EXPECT_EQ(Assets::Find<PrizeTable>("B")->bonus, 2);
    EXPECT_TRUE(log.Contains("A.json: member 'bonus'"));

    EXPECT_FALSE(DataAssets::LoadFile(content.path() + "/data/Missing.json"));
    EXPECT_TRUE(log.Contains("Missing.json: cannot be read"));
    // A folder that cannot be read gives 0, the same as one without assets; only the log tells
    // them apart.
    EXPECT_EQ(DataAssets::LoadFolder(content.path() + "/nowhere"), 0);
    EXPECT_TRUE(log.Contains("Data assets: cannot read the folder"));
}

}  // namespace
}  // namespace engine
