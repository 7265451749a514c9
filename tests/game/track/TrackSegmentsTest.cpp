#include <gtest/gtest.h>

#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneManager.h"
#include "game/track/TrackSegments.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/finish.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Marker and CopiesOf work as a pair. Copies are recognised by the marker's name, so markers used
// in the same test need different names, or the copies of one case would be counted in the next.
class TrackSegmentsTest : public game::testing::TrackTest {
protected:
    // An inactive stand-in template, so its copies do nothing but stand where they were put.
    GameObject* Marker(std::string name) {
        GameObject* o = world.CreateGameObject(std::move(name));
        // The position and the turn are both nonzero so that a copy shows what it took over: the
        // tests expect the position to be replaced and the 90 degree turn to be kept.
        o->transform()->SetPosition({7, 7, 7});
        o->transform()->SetEulerAngles({0, 90, 0});
        o->SetActive(false);
        return o;
    }
    // The copies of a marker: objects of its name other than the marker itself.
    std::vector<GameObject*> CopiesOf(const GameObject* marker) {
        // The result keeps the order of world.objects(). The tests rely on that when they expect
        // coin i in block i + 1 and segments[0] at z = 60.
        std::vector<GameObject*> out;
        for (const auto& o : world.objects())
            if (o.get() != marker && o->name() == marker->name() && !o->IsDestroyRequested())
                out.push_back(o.get());
        return out;
    }
};

TEST_F(TrackSegmentsTest, CoinRowPlacesOneCoinPerBlockFromTheQuarterOfTheSetting) {
    struct Case {
        int socoin;
        size_t coins;
    };
    // The number of coins is socoin / 4 + 1, with the division rounding toward zero. So 40 gives
    // 11 and 7 gives 2, while 3 and -3 both become 0 and give one coin. From -4 down the quotient
    // is -1 or less and nothing is placed.
    for (const Case c : {Case{40, 11}, {3, 1}, {-3, 1}, {0, 1}, {4, 2}, {7, 2}, {-4, 0}, {-9, 0}}) {
        GameObject* coin = Marker("Coin" + std::to_string(c.socoin));
        GameObject* row = world.CreateGameObject("Row");
        row->transform()->SetPosition({5, 3, 200});  // the row's own placement plays no part
        WAY* way = row->AddComponent<WAY>();
        // The fields are filled in before the first frame runs, because the row has placed its
        // coins by the end of that frame.
        way->Coin = coin;
        way->socoin = c.socoin;
        Frames(1);
        // The script overwrites its own field with the quarter, so the value set above can't be
        // read back afterwards.
        EXPECT_EQ(way->socoin, c.socoin / 4) << c.socoin;
        const std::vector<GameObject*> coins = CopiesOf(coin);
        ASSERT_EQ(coins.size(), c.coins) << c.socoin;
        for (size_t i = 0; i < coins.size(); ++i) {
            const Vector3 p = coins[i]->transform()->position();
            // Blocks are 60 long and the first one is skipped: coin 0 belongs between 60 and 100,
            // coin 1 between 120 and 160. Together with the check for multiples of ten, this
            // leaves coin 0 the places 60, 70, 80, 90 and 100.
            const float block = 60.0f * static_cast<float>(i + 1);
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
            EXPECT_GE(p.z, block) << "coin " << i;
            EXPECT_LE(p.z, block + 40) << "coin " << i;
            EXPECT_EQ(static_cast<int>(p.z) % 10, 0);
            EXPECT_NEAR(coins[i]->transform()->eulerAngles().y, 90, 1e-3);
            EXPECT_EQ(coins[i]->transform()->parent(), nullptr);
        }
    }
}

// A count past its bound would place coins or enemies without end: the level does not load, and says why.
TEST_F(TrackSegmentsTest, CountsInALevelFileHaveBounds) {
    // The first case sits exactly on the upper bound and must load. In the lane case 0 and 1 are
    // fine and the 3 alone is refused, which shows that the elements of a list are checked one by
    // one.
    const struct {
        const char* entry;
        const char* message;  // nullptr: loads
    } cases[] = {
        {R"({"template": "Track/CoinRow", "name": "Row", "components": [{"type": "WAY", "fields": {"socoin": 4000}}]})",
         nullptr},
        {R"({"template": "Track/CoinRow", "name": "Row", "components": [{"type": "WAY", "fields": {"socoin": 2147483647}}]})",
         "Level9.json: object 'Row': component WAY: field 'socoin': must be from 0 to 4000, found "
         "2147483647"},
        {R"({"template": "Track/EnemyRow", "name": "Row", "components": [{"type": "enemywithlevel", "fields": {"laneEnermy": [0, 1, 3]}}]})",
         "component enemywithlevel: field 'laneEnermy': must be from 0 to 2, found 3"},
        {R"({"template": "Track/EnemyRow", "name": "Row", "components": [{"type": "enemywithlevel", "fields": {"lengthBetweenenermy": 1e9}}]})",
         "field 'lengthBetweenenermy': must be from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        // Each entry is wrapped into a complete scene text. The file name given here is the one
        // the error message has to start with.
        const engine::LoadResult r = engine::SceneLoader::LoadText(
            std::string(R"({"objects": [)") + c.entry + "]}", "Level9.json", world.resources());
        if (!c.message) {
            EXPECT_TRUE(r.ok()) << r.error;
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.entry;
        // The message is looked for as a part of the error, so a case may leave out the file and
        // object at its start.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST_F(TrackSegmentsTest, SegmentsGoToZ60AndZ120AndTheOptionalObjectOnlyForChoiceOne) {
    GameObject* segment = Marker("Segment");
    world.CreateGameObject("Ways")->AddComponent<Testway>()->Wayobj = segment;
    // The three placers differ in choicelevel, and each has its own marker, so a copy can be
    // traced to the choice that made it.
    for (int choice : {0, 1, 2}) {
        GameObject* extra = Marker("Extra" + std::to_string(choice));
        auto* placer = world.CreateGameObject("Choice")->AddComponent<WAYLEVELCHOICE>();
        placer->Obj = extra;
        placer->choicelevel = choice;
        Frames(1);
        const auto copies = CopiesOf(extra);
        ASSERT_EQ(copies.size(), choice == 1 ? 1u : 0u) << choice;
        if (choice == 1) {
            EXPECT_EQ(copies[0]->transform()->position(), Vector3::zero());
        }
    }
    // The Testway has lived through three frames by now, so finding two copies also shows that it
    // does not place more on later frames.
    const auto segments = CopiesOf(segment);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->transform()->position(), (Vector3{0, 0, 60}));
    EXPECT_EQ(segments[1]->transform()->position(), (Vector3{0, 0, 120}));
}

TEST_F(TrackSegmentsTest, MissingTemplatesAreLoggedAndPlaceNothing) {
    // The template fields stay unset on purpose. The log has to name both the script and its
    // object, so that a designer can find the gap in a level.
    world.CreateGameObject("Row")->AddComponent<WAY>();
    world.CreateGameObject("Ways")->AddComponent<Testway>();
    Frames(1);
    EXPECT_TRUE(log.Contains("WAY on 'Row' has no Coin template"));
    EXPECT_TRUE(log.Contains("Testway on 'Ways' has no Wayobj template"));
}

TEST_F(TrackSegmentsTest, FallingSegmentGoesFiveSecondsAfterTheFirstTouch) {
    MakeRunner();
    engine::Ref<GameObject> segment = Spawn("Track/GroundFalling", {0, 0, 0});
    Body("Stranger", "Untagged", {0, 1, 30});  // other bodies are ignored
    Frames(3);
    // Taken before the runner moves, so the real touch comes up to two frames, about 0.03 seconds,
    // later. The segment is then due between 5.0 and 5.04, which the checks at 4.9 and 5.1
    // enclose.
    const double touched = Now();  // the touch lands within the next two frames
    RunnerTo({0, 0, 30});
    RunnerAway();
    // The second touch comes about two seconds after the first, so its own sequence would finish
    // near 7. Running on to 8 goes past that moment.
    FramesUntil(touched + 2);
    RunnerTo({0, 0, 30});  // a second touch starts a second sequence
    RunnerAway();
    FramesUntil(touched + 4.9);
    EXPECT_TRUE(segment);
    FramesUntil(touched + 5.1);
    EXPECT_FALSE(segment);
    FramesUntil(touched + 8);  // the second sequence ended with its object, quietly
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

// A falling segment is ground to run on until it goes, not only the trigger that starts its fall.
TEST_F(TrackSegmentsTest, FallingSegmentCarriesARunnerUntilItGoes) {
    Spawn("Track/GroundFalling", {0, 0, 0});
    GameObject* walker = world.CreateGameObject("Walker");
    walker->transform()->SetPosition({0, 0.5f, 30});
    auto* controller = walker->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    Frames(1);
    // Sixty steps of 0.2 push the walker 12 units down. Without solid ground it would end near
    // -11.5 instead of stopping close to 0.
    for (int i = 0; i < 60; ++i) {
        controller->Move({0, -0.2f, 0});
        Frames(1);
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_GT(walker->transform()->position().y, -0.1f);
}

TEST_F(TrackSegmentsTest, FinishLineRaisesTheFlagOnlyFromZero) {
    MakeRunner();
    Spawn("Track/FinishLine", {0, 0, 50});
    Body("Hazard", "Trap", {0, 1, 50});  // only the runner crosses the line
    Frames(3);
    EXPECT_EQ(finish::finishflag, 0);
    // The flag is static and outlasts a crossing, so each round sets its own starting value: 0
    // becomes 1, while 1 and 2 stay as they are.
    for (const auto& [before, after] : {std::pair{0, 1}, {1, 1}, {2, 2}}) {
        finish::finishflag = before;
        RunnerTo({0, 0, 50});
        EXPECT_EQ(finish::finishflag, after) << before;
        // The runner has to leave the line, or the next RunnerTo would not count as a new
        // crossing.
        RunnerAway();
    }
}

TEST_F(TrackSegmentsTest, GoalAndLevelButtonsLoadTheirScenes) {
    // Any small file of the scene format will do for the scenes themselves.
    world.scenes().SetBuildList(
        {{"Level", "resources/Track/Crate.json"}, {"SelectLevel", "resources/Track/Crate.json"}});
    MakeRunner();
    GameObject* goal = Body("Goal", "Untagged", {0, 1, 10}, {9, 2, 1}, true);
    goal->AddComponent<Goal>();
    Frames(2);
    RunnerTo({0, 0, 10});
    Frames(2);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "SelectLevel");
    // SelectLevel is the active scene at this point, so finding Level afterwards shows that this
    // call did the loading.
    world.CreateGameObject("Buttons")->AddComponent<LevelSelector>()->SelectLevel("Level");
    Frames(2);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Level");
}

}  // namespace
