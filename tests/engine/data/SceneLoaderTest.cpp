/*
 * Feeds scene text and scene files through the loader and checks the object trees, error texts and
 * scene changes that result. The component classes bind their members by name in BindFields; the
 * first fixture registers them so that JSON can name them, and writes a coin template into a
 * shared content folder. Load turns text into a detached tree whose components have not woken, so
 * a test that needs living objects attaches the tree or goes through the SceneManager. The second
 * fixture adds a build list with three scene files, and its scene requests complete only when
 * Frames runs the world.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace engine {

enum class Lane { Left, Middle, Right };
// A lane field may be given by name or by number: "Right" gives Lane::Right and 0 gives
// Lane::Left, while "Up" and 7 match no entry here and are refused.
constexpr auto EnumNames(Lane) {
    return std::array{std::pair{Lane::Left, "Left"}, std::pair{Lane::Middle, "Middle"},
                      std::pair{Lane::Right, "Right"}};
}

namespace {

// A plain struct, not a component, that binds its own members so it can be the element of a list
// field. An element may leave out wait, and an error inside one names both its index and the
// member, as in "element 0: member 'at'".
struct Waypoint {
    Vector3 at;
    float wait = 0;
    static void BindFields(Fields<Waypoint>& f) {
        f.Field("at", &Waypoint::at).Field("wait", &Waypoint::wait);
    }
};

// Carries one field of each kind the loader has to bind: numbers, text, vector, colour,
// enumeration, lists, a list of structs and references.
class Mover : public Component {
public:
    float speed = 1;
    int laps = 0;
    bool loop = false;
    std::string label;
    Vector3 offset;
    Color tint = Color::white();
    // The default is neither of the lanes the tests load, so a value that was skipped can't pass
    // for one that was read.
    Lane lane = Lane::Middle;
    std::vector<int> pattern;
    std::vector<Waypoint> route;
    // Written in JSON as a path of object names starting at a root, such as "Track/End".
    Ref<GameObject> target;
    // Written as an object's path too, but it holds that object's Mover; naming an object without
    // one is a load error.
    Ref<Mover> partner;
    std::vector<Ref<Mover>> followers;
    // Also takes {"template": "Track/Coin"}, which makes it refer to the template's root rather
    // than to an object of the scene.
    Ref<GameObject> spawn;

    // The strings are the keys that JSON must use and that error texts repeat; a key not bound
    // here is refused with "no such field". Methods bound here can be called by name through
    // OperationCall and SendMessage.
    static void BindFields(Fields<Mover>& f) {
        f.Field("speed", &Mover::speed)
            .Field("laps", &Mover::laps)
            .Field("loop", &Mover::loop)
            .Field("label", &Mover::label)
            .Field("offset", &Mover::offset)
            .Field("tint", &Mover::tint)
            .Field("lane", &Mover::lane)
            .Field("pattern", &Mover::pattern)
            .Field("route", &Mover::route)
            .Field("target", &Mover::target)
            .Field("partner", &Mover::partner)
            .Field("followers", &Mover::followers)
            .Field("spawn", &Mover::spawn)
            .Method("AddLaps", &Mover::AddLaps)
            .Method("Stop", &Mover::Stop);
    }
    void AddLaps(int n) { laps += n; }
    void Stop() { speed = 0; }
    // FastMover inherits this, so its objects count here as well.
    void Awake() override { ++awakes; }
    // Outlives the single test because it is static, so the fixture has to set it back to zero.
    static inline int awakes = 0;
};

class FastMover : public Mover {
public:
    float boost = 2;
    // Inherit brings in the entries of Mover, so a FastMover accepts "speed" or "partner" beside
    // its own "boost", and the field table of FastMover finds them.
    static void BindFields(Fields<FastMover>& f) { f.Inherit<Mover>().Field("boost", &FastMover::boost); }
};

// Counts and sizes with declared bounds, as content's coin counts and lanes have.
class Spawner : public Component {
public:
    int count = 1;
    std::vector<int> lanes;
    std::vector<float> gaps;
    // Range and MaxCount apply to the field bound just before them. On a list, Range holds for
    // each element and MaxCount for the length: [0, 3] breaks the first, [0, 1, 2, 0] the second.
    static void BindFields(Fields<Spawner>& f) {
        f.Field("count", &Spawner::count)
            .Range(0, 100)
            .Field("lanes", &Spawner::lanes)
            .Range(0, 2)
            .MaxCount(3)
            .Field("gaps", &Spawner::gaps);
    }
};

// Holds a list of calls, each naming a target object, a component type, a bound method and, where
// the method takes one, an argument.
class Clicker : public Component {
public:
    std::vector<OperationCall> onClick;
    static void BindFields(Fields<Clicker>& f) { f.Field("onClick", &Clicker::onClick); }
};

class SceneDataTest : public testing::WorldTest {
protected:
    SceneDataTest() : WorldTest(content.path()) {
        // GoogleTest builds a new fixture for each test, so the registrations and the template
        // file are renewed every time.
        ComponentType::Register<Mover>("Mover");
        ComponentType::Register<FastMover>("FastMover");
        ComponentType::Register<Clicker>("Clicker");
        ComponentType::Register<Spawner>("Spawner");
        Mover::awakes = 0;
        // The copy tests rely on two things here: speed 5, which an override must leave unchanged
        // in the template, and the inner reference to Shine, which has to follow the copy.
        content.Write("resources/Track/Coin.json", R"({"objects": [
            {"name": "Coin", "tag": "Coin", "components": [{"type": "Mover", "fields": {"speed": 5, "target": "Coin/Shine"}}],
             "children": [{"name": "Shine", "position": [0, 1, 0]}]}]})");
    }

    // The text comes from memory; "level.json" is only the name that errors begin with. The
    // world's resources are passed so that template names in the text can be resolved.
    LoadResult Load(const std::string& text) {
        return SceneLoader::LoadText(text, "level.json", world.resources());
    }

    // Static, because the base class is constructed with its path before any non-static member of
    // this class would exist. It is shared by the tests, so whatever one of them leaves behind is
    // there for the next.
    static inline testing::ContentFolder content;
};

TEST_F(SceneDataTest, FieldsOfEveryKindAreBound) {
    // Hammer names Other before the file has described it, so references can be resolved only once
    // the objects of the file exist. Roots keep the order of the file: Track is 0, Hammer 1, Other
    // 2.
    LoadResult r = Load(R"({"objects": [
        {"name": "Track", "children": [{"name": "End", "position": [0, 0, 200]}]},
        {"name": "Hammer", "tag": "Trap", "active": false, "position": [2.5, 1, 40], "rotation": [0, 90, 0],
         "components": [{"type": "FastMover", "enabled": false, "fields": {
            "speed": 2.5, "laps": 3, "loop": true, "label": "left hammer", "offset": [1, 2, 3], "tint": "#FF8000",
            "lane": "Right", "pattern": [1, 0, 1], "route": [{"at": [0, 0, 1], "wait": 0.5}, {"at": [0, 0, 2]}],
            "target": "Track/End", "partner": "Other", "spawn": {"template": "Track/Coin"}, "boost": 4}}]},
        {"name": "Other", "components": [{"type": "Mover", "fields": {"lane": 0}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* hammer = r.tree.roots()[1];
    auto* m = hammer->GetComponent<FastMover>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(hammer->tag(), "Trap");
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(hammer->transform()->localPosition(), Vector3(2.5f, 1, 40));
    // A turn of 90 degrees about the y axis swings forward round to right.
    EXPECT_EQ(hammer->transform()->forward(), Vector3::right());
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->laps, 3);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->label, "left hammer");
    EXPECT_EQ(m->offset, Vector3(1, 2, 3));
    // The hex pairs are scaled by 255: FF is 255 and gives 1, 80 is 128 and gives 128/255, 00
    // gives 0.
    EXPECT_EQ(m->tint, Color(1, 128 / 255.0f, 0));
    EXPECT_EQ(m->lane, Lane::Right);
    EXPECT_EQ(m->pattern, (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(m->route.size(), 2u);
    EXPECT_EQ(m->route[0].wait, 0.5f);
    EXPECT_EQ(m->route[1].at, Vector3(0, 0, 2));
    EXPECT_EQ(m->target.get(), r.tree.roots()[0]->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(m->partner.get(), r.tree.roots()[2]->GetComponent<Mover>());
    // Checked with ASSERT because the next line dereferences it.
    ASSERT_TRUE(m->spawn);
    EXPECT_EQ(m->spawn->name(), "Coin");
    EXPECT_EQ(m->boost, 4);
    EXPECT_EQ(r.tree.roots()[2]->GetComponent<Mover>()->lane, Lane::Left);
    EXPECT_EQ(Mover::awakes, 0);  // a loaded tree sleeps until the world takes it
}

TEST_F(SceneDataTest, ErrorsNameTheFileObjectAndField) {
    // The message is a piece the error must contain, and nullptr marks text that has to load.
    struct Case {
        const char* text;
        const char* message;
    };
    // The two partner cases differ only in the object named: A has a Mover and may refer to
    // itself, while B has none and is refused.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]}]})",
         "level.json: object 'A/B': component Mover: field 'speed': expected a number, found \"fast\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"laps": 1.5}}]}]})",
         "level.json: object 'A': component Mover: field 'laps': expected an integer, found 1.5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"lane": "Up"}}]}]})",
         "field 'lane': 'Up' is not a value of this enumeration"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"lane": 7}}]}]})",
         "field 'lane': 7 is not a value of this enumeration"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Hamer"}]}]})",
         "level.json: object 'A': component Hamer: unknown component type 'Hamer'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"sped": 1}}]}]})",
         "object 'A': component Mover: field 'sped': no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"target": "A/Nowhere"}}]}]})",
         "object 'A': component Mover: field 'target': no object at path 'A/Nowhere' in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"partner": "A"}}]}, {"name": "B"}]})",
         nullptr},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"partner": "B"}}]}, {"name": "B"}]})",
         "field 'partner': 'B' has no Mover"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"route": [{"at": [1, 2]}]}}]}]})",
         "field 'route': element 0: member 'at': expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"spawn": {"template": "Track/None"}}}]}]})",
         "field 'spawn': template 'Track/None': "},
        {R"({"objects": [{"name": "A", "posture": [0, 0, 0]}]})", "object 'A': unknown key 'posture'"},
        {R"({"objects": [{"name": "A", "tint": [0, 0, 0]},)", "level.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        LoadResult r = Load(c.text);
        if (!c.message) {
            EXPECT_TRUE(r.ok()) << r.error;
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.text;
        // A search rather than a comparison, since several cases give only the part of the error
        // that matters to them, and the one for a missing template stops before the reason.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_TRUE(r.tree.empty());  // nothing half loaded
    }
}

TEST_F(SceneDataTest, CountsAndSizesOutsideTheirBoundsAreRefused) {
    // Takes the whole JSON object of fields and wraps it in a scene with one object, Row, that
    // carries a Spawner.
    const auto spawner = [](const std::string& fields) {
        return R"({"objects": [{"name": "Row", "components": [{"type": "Spawner", "fields": )" + fields +
               "}]}]}";
    };
    // One element plus 10000 more makes 10001, exactly one over the general bound for lists.
    std::string tooMany = "1";
    for (int i = 0; i < 10000; ++i)
        tooMany += ",1";
    struct Case {
        std::string fields;
        const char* message;  // nullptr: loads
    };
    // The first case sits on the limits, 100 for count and 0 and 2 for lanes, so both ends are
    // inclusive. 2147483647 still fits an int, so only the declared range can refuse it;
    // 18446744073709551615 is 2^64 - 1 and must be refused although no int can hold it. 1e300 fits
    // a double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {R"({"count": 100, "lanes": [0, 2, 1]})", nullptr},
        {R"({"count": 2147483647})",
         "level.json: object 'Row': component Spawner: field 'count': must be from 0 to 100, found "
         "2147483647"},
        {R"({"count": -1})", "field 'count': must be from 0 to 100, found -1"},
        {R"({"count": 18446744073709551615})", "field 'count': must be from 0 to 100"},
        {R"({"lanes": [0, 3]})", "field 'lanes': must be from 0 to 2, found 3"},
        {R"({"lanes": [0, 1, 2, 0]})", "field 'lanes': a list of at most 3 elements, found 4"},
        // Every list has a bound, declared or not.
        {R"({"gaps": [)" + tooMany + "]}", "field 'gaps': a list of at most 10000 elements, found 10001"},
        {R"({"gaps": [1e300]})", "field 'gaps': element 0: expected a number within a float's range"},
    };
    for (const Case& c : cases) {
        LoadResult r = Load(spawner(c.fields));
        if (!c.message) {
            EXPECT_TRUE(r.ok()) << r.error;
            continue;
        }
        // Cut to 60 characters because the text of the oversized list runs to some 20000.
        EXPECT_FALSE(r.ok()) << c.fields.substr(0, 60);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST_F(SceneDataTest, DeepNestingIsRefusedAndBadValuesAreShownShort) {
    // Repeats open and close depth times around inner: depth 2 with "[", "1" and "]" gives [[1]].
    const auto nested = [](int depth, const std::string& open, const std::string& inner,
                           const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += inner;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // As a field's value and as children: refused as the file is read, before anything recurses.
    const std::string deepField =
        R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": )" +
        nested(10000, "[", "1", "]") + "}}]}]}";
    // Each step adds an object and its list of children, so 10000 steps nest about 20000 levels
    // deep.
    const std::string deepChildren =
        R"({"objects": [)" + nested(10000, R"({"name": "C", "children": [)", "", "]}") + "]}";
    for (const std::string& text : {deepField, deepChildren}) {
        LoadResult r = Load(text);
        EXPECT_FALSE(r.ok());
        // The whole text is compared: the error names neither object nor field, because the depth
        // is refused before any object is looked at.
        EXPECT_EQ(r.error, "level.json: lists and objects nest deeper than 64 levels");
    }
    // Within the bound, a wrong value is shown as a short excerpt, however large it is.
    LoadResult r =
        Load(R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": )" +
             nested(40, "[", nested(1, "[", "\"" + std::string(100000, '7') + "\"", "]"), "]") + "}}]}]}");
    // The value sits in 41 lists, and the six levels around it make 47, below the limit of 64. It
    // is therefore the type check that refuses it, and the excerpt ends at [[...]] without one of
    // the 100000 sevens.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error,
              "level.json: object 'A': component Mover: field 'speed': expected a number, found [[...]]");
    r = Load(R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"label": [")" +
             std::string(5000, 'x') + R"(", {"a": [1, 2]}, 3]}}]}]})");
    ASSERT_FALSE(r.ok());
    // The excerpt is 40 characters long in all: the bracket and quote, 35 times x, and the three
    // dots.
    EXPECT_EQ(r.error, "level.json: object 'A': component Mover: field 'label': expected a text, found [\"" +
                           std::string(35, 'x') + "...");
}

TEST_F(SceneDataTest, TemplateNamesStayInsideTheResourcesFolder) {
    // A template file beside the content: reachable by "..", by an absolute path and through a link.
    testing::ContentFolder outside;
    // The file is a valid scene, so a refusal can only come from the way its name leads to it.
    outside.Write("Stolen.json", R"({"objects": [{"name": "Stolen"}]})");
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "resources" / "Linked");
    // Two steps up leave resources and then the content folder, which reaches the other folder
    // only as long as both have the same parent.
    const std::string up = "../../" + outside.Path().filename().string() + "/Stolen";
    const std::string absolute = (outside.Path() / "Stolen").string();
    for (const std::string& name : {up, absolute, std::string("Linked/Stolen")}) {
        LoadResult r = Load(R"({"objects": [{"template": ")" + name + R"("}]})");
        EXPECT_FALSE(r.ok()) << name;
        // The name appears twice, once as written and once with .json added. The reason after it
        // is left out of the search because the three names are refused on different grounds.
        EXPECT_NE(r.error.find("field 'template': template '" + name + "': '" + name + ".json' "),
                  std::string::npos)
            << r.error;
        // Asking the resources directly has to be refused as well, not just a template entry in a
        // scene.
        EXPECT_EQ(world.resources().Load(name), nullptr);
    }
    // Later tests use the same content folder, so the link must go. The checks above are EXPECTs,
    // which let the test run on to this line even when one fails.
    std::filesystem::remove(content.Path() / "resources" / "Linked");
    // Going up is not refused as such: this path resolves to Track/Coin, which lies inside the
    // folder.
    EXPECT_TRUE(Load(R"({"objects": [{"template": "Track/../Track/Coin"}]})").ok());
}

TEST_F(SceneDataTest, TemplateEntriesAreCopiesWithTheirOverrides) {
    // The entry starts as a copy of the coin and changes only what it names: name, position and
    // speed are replaced, the tag stays. Watcher finds Shine under Coin7, the overriding name, not
    // under Coin.
    LoadResult r = Load(R"({"objects": [
        {"template": "Track/Coin", "name": "Coin7", "position": [0, 1, 7],
         "components": [{"type": "Mover", "fields": {"speed": 9}}],
         "children": [{"name": "Extra"}]},
        {"name": "Watcher", "components": [{"type": "Mover", "fields": {"target": "Coin7/Shine"}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* coin = r.tree.roots()[0];
    EXPECT_EQ(coin->name(), "Coin7");
    EXPECT_EQ(coin->tag(), "Coin");
    EXPECT_EQ(coin->transform()->localPosition(), Vector3(0, 1, 7));
    auto* mover = coin->GetComponent<Mover>();
    EXPECT_EQ(mover->speed, 9);
    // The copy's own reference points into the copy, not into the template.
    EXPECT_EQ(mover->target.get(), coin->transform()->Find("Shine")->gameObject());
    // Children of the entry are added to those of the template, so Extra stands beside Shine
    // instead of replacing it.
    EXPECT_NE(coin->transform()->Find("Extra"), nullptr);
    EXPECT_EQ(r.tree.roots()[1]->GetComponent<Mover>()->target.get(), mover->target.get());
    // The override went into the copy's own Mover; written to the template, it would show up in
    // every later copy.
    EXPECT_EQ(Resources::LoadTemplate("Track/Coin")->GetComponent<Mover>()->speed, 5);
}

// A falling track piece stands on one box and is touched through another: an object of the file keeps
// every entry as a component of its own, while a template copy's entry still sets the one it has.
TEST_F(SceneDataTest, TwoEntriesOfOneTypeGiveTwoComponentsOutsideATemplateCopy) {
    LoadResult r = Load(R"({"objects": [
        {"name": "Piece", "components": [{"type": "Mover", "fields": {"speed": 2}},
                                         {"type": "Mover", "fields": {"speed": 3, "loop": true}}]},
        {"template": "Track/Coin", "components": [{"type": "Mover", "fields": {"speed": 9}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    const std::vector<Mover*> piece = r.tree.roots()[0]->GetComponents<Mover>();
    // Were the second entry applied to the first component, there would be one Mover with speed 3
    // and loop set.
    ASSERT_EQ(piece.size(), 2u);
    EXPECT_EQ(piece[0]->speed, 2);
    EXPECT_FALSE(piece[0]->loop);
    EXPECT_EQ(piece[1]->speed, 3);
    const std::vector<Mover*> coin = r.tree.roots()[1]->GetComponents<Mover>();
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0]->speed, 9);
}

TEST_F(SceneDataTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = world.CreateGameObject("Outside");
    GameObject* root = world.CreateGameObject("Root");
    GameObject* child = world.CreateGameObject("Child");
    child->transform()->SetParent(root->transform());
    auto* m = root->AddComponent<Mover>();
    // The child and the Mover itself belong to the tree being copied, so these references must
    // move to the copy. Outside does not, so spawn has to keep pointing at the same object.
    m->target = child;
    m->spawn = outside;
    m->partner = m;
    m->speed = 3;
    GameObject* copy = world.Instantiate(*root);
    auto* cm = copy->GetComponent<Mover>();
    EXPECT_NE(cm, m);
    EXPECT_EQ(cm->speed, 3);
    EXPECT_EQ(cm->target.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(cm->partner.get(), cm);
    EXPECT_EQ(cm->spawn.get(), outside);
    // One from AddComponent on an object already in the world, one from the copy.
    EXPECT_EQ(Mover::awakes, 2);
}

TEST_F(SceneDataTest, BoundOperationsAreCheckedAtLoadAndCalledByName) {
    // Hammer carries only a FastMover, yet the second call names Mover: a component is also found
    // under its base type.
    const char* scene =
        R"({"objects": [{"name": "Button", "components": [{"type": "Clicker", "fields": {"onClick": [
        {"target": "Hammer", "component": "FastMover", "method": "AddLaps", "arg": 2},
        {"target": "Hammer", "component": "Mover", "method": "Stop"}]}}]},
        {"name": "Hammer", "components": [{"type": "FastMover"}]}]})";
    LoadResult r = Load(scene);
    ASSERT_TRUE(r.ok()) << r.error;
    // The calls run in list order: AddLaps(2) takes laps from 0 to 2, then Stop sets speed to 0.
    for (const OperationCall& call : r.tree.roots()[0]->GetComponent<Clicker>()->onClick)
        call.Invoke();
    auto* hammer = r.tree.roots()[1]->GetComponent<FastMover>();
    EXPECT_EQ(hammer->laps, 2);
    EXPECT_EQ(hammer->speed, 0);
    // SendMessage returns how many times the operation was called: 1 here, and 0 for "Jump", which
    // nothing on the object has bound. Laps go from 2 to 5.
    EXPECT_EQ(Operations::SendMessage(*hammer->gameObject(), "AddLaps", 3), 1);
    EXPECT_EQ(hammer->laps, 5);
    EXPECT_EQ(Operations::SendMessage(*hammer->gameObject(), "Jump"), 0);

    // Each case swaps one fragment of the working scene for a wrong one: an operation that is not
    // bound, an argument of the wrong type, a target without the component.
    for (auto [from, to, message] :
         {std::tuple{"\"AddLaps\", \"arg\": 2", "\"Fly\"", "FastMover has no operation 'Fly'"},
          std::tuple{"\"AddLaps\", \"arg\": 2", "\"AddLaps\", \"arg\": \"x\"",
                     "argument of 'AddLaps' does not fit it"},
          std::tuple{"\"target\": \"Hammer\", \"component\": \"Mover\"",
                     "\"target\": \"Button\", \"component\": \"Mover\"", "'Button' has no Mover"}}) {
        std::string text = scene;
        // The fragment must occur in the scene letter for letter, because replace throws
        // out_of_range when find gives npos. Reformatting the scene text above therefore means
        // changing the fragments too.
        text.replace(text.find(from), std::string(from).size(), to);
        LoadResult bad = Load(text);
        EXPECT_NE(bad.error.find("object 'Button': component Clicker: field 'onClick': "), std::string::npos)
            << bad.error;
        EXPECT_NE(bad.error.find(message), std::string::npos) << bad.error;
    }
}

TEST_F(SceneDataTest, ComponentReferenceFieldsGiveTheirComponentByName) {
    LoadResult r = Load(R"({"objects": [
        {"name": "Lead", "components": [{"type": "Mover"}]},
        {"name": "Tail", "components": [{"type": "Mover"}]},
        {"name": "Chaser", "components": [{"type": "FastMover", "fields": {"partner": "Lead", "target": "Lead",
            "followers": ["Tail", null, "Lead"]}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    // GameObject::Find looks among the world's objects, so the tree has to be attached first. It
    // is moved from, and r.tree is not used after this.
    world.Attach(std::move(r.tree), kNoScene);
    auto* chaser = GameObject::Find("Chaser")->GetComponent<FastMover>();
    const ComponentType& type = *ComponentType::Find("FastMover");
    const FieldTable::Entry* partner = FieldsOf(type).Find("partner");  // bound by the base, Mover
    ASSERT_NE(partner, nullptr);
    ASSERT_TRUE(partner->component);
    // An entry reads from what FieldTargetOf returns for the component, not from the component
    // pointer itself.
    EXPECT_EQ(partner->component(type.FieldTargetOf(*chaser)),
              GameObject::Find("Lead")->GetComponent<Mover>());
    // A list of them gives its entries in order, an empty one as nullptr.
    const FieldTable::Entry* followers = FieldsOf(type).Find("followers");
    ASSERT_TRUE(followers->components);
    auto* lead = GameObject::Find("Lead")->GetComponent<Mover>();
    EXPECT_EQ(followers->components(type.FieldTargetOf(*chaser)),
              (std::vector<Component*>{GameObject::Find("Tail")->GetComponent<Mover>(), nullptr, lead}));
    // Only component references give one, and only lists of them a list.
    EXPECT_FALSE(FieldsOf(type).Find("target")->component);
    EXPECT_FALSE(FieldsOf(type).Find("boost")->component);
    EXPECT_FALSE(followers->component);
    for (const char* other : {"partner", "target", "pattern", "route"})
        EXPECT_FALSE(FieldsOf(type).Find(other)->components) << other;

    // The object goes when the frame runs, so the references are read after Frames. Both partner
    // and the last follower pointed to its Mover.
    Destroy(GameObject::Find("Lead"));
    Frames(1);
    EXPECT_EQ(partner->component(type.FieldTargetOf(*chaser)), nullptr);
    EXPECT_EQ(followers->components(type.FieldTargetOf(*chaser)).back(), nullptr);
}

// Adds a build list in which Main has index 0, Level1 index 1 and Broken index 2; the tests ask
// for scenes by these numbers as well as by name.
class ScenesTest : public SceneDataTest {
protected:
    ScenesTest() {
        content.Write("build.json", R"({"scenes": [{"name": "Main", "path": "scenes/Main.json"},
                                                   {"name": "Level1", "path": "scenes/Level1.json"},
                                                   {"name": "Broken", "path": "scenes/Broken.json"}]})");
        content.Write("scenes/Main.json",
                      R"({"objects": [{"name": "Manager", "components": [{"type": "Mover"}]}]})");
        content.Write(
            "scenes/Level1.json",
            R"({"objects": [{"name": "Runner", "components": [{"type": "Mover", "fields": {"target": "Runner"}}]},
                                      {"template": "Track/Coin"}]})");
        // Good stands before Bad on purpose of the check: loading piece by piece would leave it in
        // the world when the second object fails.
        content.Write("scenes/Broken.json",
                      R"({"objects": [{"name": "Good", "components": [{"type": "Mover"}]},
                                      {"name": "Bad", "components": [{"type": "Mover", "fields": {"speed": true}}]}]})");
        // Comes last because it reads the build.json written above. EXPECT is used since
        // GoogleTest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(world.scenes().LoadBuildList());
    }
    SceneManager& scenes() { return world.scenes(); }
};

TEST_F(ScenesTest, AdditiveLoadCompletesInALaterFrameAndUnloadRemovesItsObjects) {
    scenes().LoadScene("Main");
    Frames(1);
    auto op = scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    // The request is only recorded so far; the next frame carries it out, and until then Main
    // remains the one loaded scene.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().sceneCount(), 1);
    Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    ASSERT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetSceneAt(1).name, "Level1");
    EXPECT_EQ(scenes().GetSceneAt(1).buildIndex, 1);
    EXPECT_EQ(scenes().GetActiveScene().name, "Main");
    // Manager from Main, then Runner and the coin from Level1.
    EXPECT_EQ(Mover::awakes, 3);
    GameObject* runner = GameObject::Find("Runner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetComponent<Mover>()->target.get(), runner);
    // After the unload the plain runner pointer must not be used, while a Ref turns empty and can
    // still be tested.
    Ref<GameObject> ref = runner;

    scenes().UnloadSceneAsync(1);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(FindObjectsOfType<Mover>().size(), 1u);
}

TEST_F(ScenesTest, SingleLoadReplacesEverySceneButKeepsPersistentObjects) {
    // Both requests are made before a frame runs, and the one frame completes both in the order
    // asked.
    scenes().LoadScene("Main");
    scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    ASSERT_EQ(scenes().sceneCount(), 2);
    GameObject* manager = GameObject::Find("Manager");
    DontDestroyOnLoad(manager);
    scenes().LoadScene("Level1");
    Frames(1);
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene().name, "Level1");
    // Level1 has no Manager of its own, and the equal pointer shows that the object itself
    // survived the change.
    EXPECT_EQ(GameObject::Find("Manager"), manager);
    EXPECT_EQ(FindObjectsOfType<Mover>().size(), 3u);  // manager, runner, coin
}

TEST_F(ScenesTest, ListenersHearEveryCompletedLoadAndUnloadInOrder) {
    std::vector<std::string> heard;
    scenes().OnSceneLoaded([&](const Scene& s, LoadSceneMode mode) {
        // Told after the scene's objects woke.
        heard.push_back("loaded " + s.name + (mode == LoadSceneMode::Additive ? " additive" : " single") +
                        " awakes " + std::to_string(Mover::awakes));
    });
    scenes().OnSceneUnloaded([&](const Scene& s) {
        heard.push_back("unloaded " + s.name + (GameObject::Find("Runner") ? " runner still there" : ""));
    });
    scenes().LoadScene("Main");
    scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    scenes().LoadSceneAsync(2, LoadSceneMode::Additive);  // a bad file: nothing is told
    EXPECT_TRUE(heard.empty()) << "nothing completes in the frame that asked";
    Frames(1);
    scenes().UnloadSceneAsync(1);
    Frames(1);
    scenes().LoadScene("Level1");
    Frames(1);
    // The counter only goes up: Manager makes 1, Runner and the coin make 3, and loading Level1
    // again makes 5. A single load reports the old scene's unload before its own load, and the
    // bare "unloaded Level1" shows that Runner was gone by the time the listener was told.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded Main single awakes 1",
                                               "loaded Level1 additive awakes 3", "unloaded Level1",
                                               "unloaded Main", "loaded Level1 single awakes 5"}));
}

TEST_F(ScenesTest, BuildListPathsStayInsideTheContentFolder) {
    testing::ContentFolder outside;
    // Valid scene text, so a failed load can be due only to the path.
    outside.Write("passwd", R"({"objects": [{"name": "Stolen"}]})");
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "scenes" / "Linked");
    // Build list paths start at the content folder itself, so a single step up is enough here,
    // where a template name needs two.
    const std::string up = "../" + outside.Path().filename().string() + "/passwd";
    // Replaces the list the fixture loaded, so indices 0 to 3 now mean these entries. The first
    // three must fail, and the last shows that a "." within the folder does no harm.
    scenes().SetBuildList({{"Up", up},
                           {"Absolute", (outside.Path() / "passwd").string()},
                           {"Linked", "scenes/Linked/passwd"},
                           {"Main", "scenes/./Main.json"}});
    for (int index = 0; index < 3; ++index) {
        auto op = scenes().LoadSceneAsync(index, LoadSceneMode::Additive);
        Frames(1);
        EXPECT_TRUE(op->failed()) << index;
    }
    EXPECT_EQ(GameObject::Find("Stolen"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Up' of the build list: '" + up + "' leads out of the content folder"));
    EXPECT_TRUE(log.Contains("Scene 'Absolute' of the build list: '" + (outside.Path() / "passwd").string() +
                             "' is absolute"));
    EXPECT_TRUE(
        log.Contains("Scene 'Linked' of the build list: 'scenes/Linked/passwd' leads out of the "
                     "content folder through a link"));
    std::filesystem::remove(content.Path() / "scenes" / "Linked");
    auto op = scenes().LoadSceneAsync(3, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_FALSE(op->failed());
}

TEST_F(ScenesTest, BadSceneIsRejectedWholeAndNamed) {
    auto op = scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    // Index 9 is past the three entries of the list. The caller still gets an operation, and the
    // failure shows on it once the frame has run.
    auto missing = scenes().LoadSceneAsync(9, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(scenes().sceneCount(), 0);
    EXPECT_EQ(GameObject::Find("Good"), nullptr);
    EXPECT_TRUE(log.Contains(
        "scenes/Broken.json: object 'Bad': component Mover: field 'speed': expected a number, found true"));
    EXPECT_TRUE(log.Contains("build index 9 cannot be loaded"));
}

}  // namespace
}  // namespace engine
