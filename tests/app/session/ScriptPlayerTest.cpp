// The script player in a small world: keys and swipes arrive as a device's input would, clicks land in
// the frame's input step under a tap's rules, and each command that cannot act says why.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/session/ScriptPlayer.h"
#include "engine/core/Clock.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdService.h"
#include "support/WorldFixture.h"

namespace session {
namespace {

// Runs short scripts through a ScriptPlayer in a one-button world and compares what the game saw
// with what was expected. Panel offers named fields for click targets to resolve, and Probe writes
// the keys, touches, clock moves and click total that an Update sees into the fixture's notes. The
// fixture's Play parses the text, then for each frame lets the player act, ticks the world and
// asks whether to quit. Commands that could not act are read from the player's problems, which
// start empty with each new Play, while the world, notes and clicks carry on within a test.
class Panel : public engine::Component {
public:
    engine::Ref<engine::Button> ok;
    // Left null by the fixture, yet a click on it is reported as "does not hold a component" and
    // not as "is empty": the field's kind is judged before its value.
    engine::Ref<engine::GameObject> icon;
    // Empty on the fixture's own panel, which gives the "has 0 entries" case; the target test
    // fills the list of a second Panel.
    std::vector<engine::Ref<engine::Button>> choices;
    std::vector<engine::Ref<engine::GameObject>> marks;
    // Click targets find a field by the string bound here, so a member left out would be reported
    // as "Panel has no field".
    static void BindFields(engine::Fields<Panel>& f) {
        f.Field("ok", &Panel::ok)
            .Field("icon", &Panel::icon)
            .Field("choices", &Panel::choices)
            .Field("marks", &Panel::marks);
    }
};

// Writes down what the frame's Update sees of the keys, finger 0 and the clicks so far.
class Probe : public engine::Component {
public:
    // This pointer and clicks point into the fixture, which must set both before the first tick,
    // since Update dereferences them unchecked.
    std::vector<std::string>* notes = nullptr;
    int* clicks = nullptr;
    // Taken when the component is made, so a clock set between then and the first Update shows up
    // as a note in frame 1.
    engine::DateTime clock = engine::Clock::Now();
    void Update() override {
        using engine::Input;
        // The engine's frame number, not the script's. The two agree only if the world has not
        // ticked before Play.
        const std::string frame = std::to_string(engine::Time::frameCount()) + " ";
        if (Input::GetKeyDown(engine::KeyCode::LeftArrow)) notes->push_back(frame + "left");
        if (Input::GetKeyDown(engine::KeyCode::UpArrow)) notes->push_back(frame + "up");
        if (Input::GetKeyDown(engine::KeyCode::Escape)) notes->push_back(frame + "back");
        // Compares once a frame, so several clock commands in one frame leave a single note with
        // their sum.
        if (engine::Clock::Now() != clock)
            notes->push_back(frame + "clock " + engine::Clock::Now().ToString());
        clock = engine::Clock::Now();
        for (const engine::Touch& t : Input::touches()) {
            // Indexed by the phase's numeric value, so the names must stay in the order of the
            // engine's enum.
            const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            notes->push_back(frame + phases[static_cast<int>(t.phase)] + " " +
                             std::to_string(static_cast<int>(t.position.x)) + "," +
                             std::to_string(static_cast<int>(t.position.y)));
        }
        // The running total is noted in every frame after the first click, so the frame where the
        // number rises is the one whose Update first saw that click.
        if (*clicks) notes->push_back(frame + "clicked " + std::to_string(*clicks));
    }
};

// Builds the scene the scripts act on: object UI holds the Panel, its child Play holds the button,
// and Panel.ok refers to that button. The same button can thus be reached as Panel.ok and as
// UI/Play.
class ScriptPlayerTest : public engine::testing::WorldTest {
protected:
    ScriptPlayerTest() {
        // Targets look a component type up by name, so Panel has to be registered before a script
        // clicks on it.
        engine::ComponentType::Register<Panel>("Panel");
        auto* probe = world.CreateGameObject("Probe")->AddComponent<Probe>();
        probe->notes = &notes;
        probe->clicks = &clicks;
        engine::GameObject* ui = world.CreateGameObject("UI");
        engine::GameObject* play = world.CreateGameObject("Play");
        play->transform()->SetParent(ui->transform());
        button = play->AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        panel = ui->AddComponent<Panel>();
        panel->ok = button;
    }

    // Plays the script for `frames` frames; the frames run.
    int Play(const std::string& text, int frames) {
        // Each call makes a new player whose frames count from 1 again. A script that fails to
        // parse is reported but does not stop the test; it then plays with no commands.
        ParsedScript parsed = ParseScript(text, "test");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        player.emplace(world, std::move(parsed.script));
        int frame = 0;
        while (frame < frames) {
            // The player acts before the tick so that its input is there for that frame's Update.
            // The quit is asked for after the tick, so the quitting frame still runs in full and
            // is counted in the result.
            player->BeforeFrame(++frame);
            world.Tick(1.0 / 60);
            if (player->QuitsIn(frame)) break;
        }
        return frame;
    }

    // Optional because a player needs a parsed script to exist; it is empty until the first Play,
    // and reading problems() before that is not allowed.
    std::optional<ScriptPlayer> player;
    std::vector<std::string> notes;
    int clicks = 0;
    engine::Button* button = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ScriptPlayerTest, KeysAndSwipesArriveInTheirFrames) {
    // Swipes start at the middle of this 540 by 960 screen, 270,480, and travel 40 units, with up
    // raising y. One swipe spans three frames: 0.05 s is frame 3, so it begins in 3, moves in 4
    // and ends in 5, which leaves the finger free for the swipe of frame 6 (0.1 s).
    world.Get<engine::InputSystem>().SetScreenSize(540, 960);
    Play("0.05 key left\n0.05 swipe up\n0.1 swipe left\n0.1 key up\n", 12);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"3 left", "3 began 270,480", "4 moved 270,520", "5 ended 270,520",
                                        "6 up", "6 began 270,480", "7 moved 230,480", "8 ended 230,480"}));
}

TEST_F(ScriptPlayerTest, ClicksLandInTheInputStepOfTheirFrame) {
    Play("0.05 click Panel.ok\n0.1 click UI/Play\n", 8);
    // Seen by the Update of the same frame, so before it: in the input step.
    EXPECT_EQ(notes, (std::vector<std::string>{"3 clicked 1", "4 clicked 1", "5 clicked 1", "6 clicked 2",
                                               "7 clicked 2", "8 clicked 2"}));
    EXPECT_TRUE(player->problems().empty());
}

TEST_F(ScriptPlayerTest, BackPressesTheBackKeyAndClockMovesTheClockInTheirFrame) {
    // Set after the fixture has made the Probe, hence the extra note in frame 1 before any command
    // has acted.
    engine::Clock::SetNow(engine::DateTime(2026, 3, 7, 23, 0, 0));
    Play("0.05 back\n0.05 clock +1d\n0.1 clock +30m\n0.1 clock +45s\n", 8);
    // The clock is static and outlives this test's world, so it is handed back before later tests
    // read it.
    engine::Clock::UseSystemTime();
    EXPECT_EQ(notes,
              (std::vector<std::string>{"1 clock 03/07/2026 23:00:00", "3 back",
                                        "3 clock 03/08/2026 23:00:00", "6 clock 03/08/2026 23:30:45"}));
    EXPECT_TRUE(player->problems().empty());
}

// Type#K.field[N]: the K-th component of the type in scene order, entry N of a list of buttons.
TEST_F(ScriptPlayerTest, TargetsPickAComponentOfTheTypeAndAnEntryOfAList) {
    // The listeners hold this list by reference but copy the name, since buttonOn's parameter is
    // gone once it returns.
    std::vector<std::string> clicked;
    const auto buttonOn = [&](const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform()->SetParent(parent->transform());
        auto* b = object->AddComponent<engine::Button>();
        b->onClick.Add([&clicked, name] { clicked.push_back(name); });
        return b;
    };
    // Made after UI, so in scene order its Panel is #1 and the fixture's is #0.
    engine::GameObject* second = world.CreateGameObject("Second");
    auto* other = second->AddComponent<Panel>();
    other->ok = buttonOn("SecondOk", second);
    // The null entry keeps its place: choices[2] is still C, and choices[1] exists but is empty,
    // unlike choices[3], which is out of range.
    other->choices = {buttonOn("A", second), nullptr, buttonOn("C", second)};
    other->marks = {second};
    button->onClick.Add([&] { clicked.push_back("FirstOk"); });

    // All six act in frame 1, in line order. A list without [N] means its entry 0, so the plain
    // choices clicks A, and a type without #K means component 0.
    Play(
        "0 click Panel#1.choices[2]\n0 click Panel#1.choices[0]\n0 click Panel#1.choices\n"
        "0 click Panel#1.ok\n0 click Panel#0.ok\n0 click Panel.ok\n",
        1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"C", "A", "A", "SecondOk", "FirstOk", "FirstOk"}));
    EXPECT_TRUE(player->problems().empty());

    clicked.clear();
    using Lines = std::vector<std::string>;
    Play(
        "0 click Panel#2.ok\n0 click Panel#1.choices[3]\n0 click Panel#0.choices[0]\n"
        "0 click Panel#1.choices[1]\n0 click Panel.ok[0]\n0 click Panel#1.marks[0]\n",
        1);
    EXPECT_EQ(
        player->problems(),
        (Lines{"script line 1 (frame 1): click Panel#2.ok: no Panel#2: the loaded scenes have 2 Panel",
               "script line 2 (frame 1): click Panel#1.choices[3]: Panel.choices has 3 entries, none [3]",
               "script line 3 (frame 1): click Panel#0.choices[0]: Panel.choices has 0 entries, none [0]",
               "script line 4 (frame 1): click Panel#1.choices[1]: Panel.choices[1] is empty",
               "script line 5 (frame 1): click Panel.ok[0]: Panel.ok holds one component, not a list",
               "script line 6 (frame 1): click Panel#1.marks[0]: Panel.marks does not hold a component"}));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunAfterItsFrame) {
    // 0.5 s is frame 30, which still runs; the key of frame 60 is never reached. An empty script
    // never quits, so the second run lasts its full 5 frames.
    EXPECT_EQ(Play("0.5 quit\n1 key left\n", 600), 30);
    EXPECT_EQ(Play("", 5), 5);
}

TEST_F(ScriptPlayerTest, CommandsThatCannotActSayWhy) {
    using Lines = std::vector<std::string>;
    // Plays a single frame, so the commands passed in must have time 0. The list is returned by
    // copy, as the next call replaces the player that owns it.
    const auto problems = [&](const std::string& text) {
        Play(text, 1);
        return player->problems();
    };
    EXPECT_EQ(problems("0 click Panel.icon\n0 click Panel.nope\n0 click Nothing.ok\n0 click UI/Missing\n"),
              (Lines{"script line 1 (frame 1): click Panel.icon: Panel.icon does not hold a component",
                     "script line 2 (frame 1): click Panel.nope: Panel has no field 'nope'",
                     "script line 3 (frame 1): click Nothing.ok: no component type 'Nothing'",
                     "script line 4 (frame 1): click UI/Missing: no Button at that path, or it is inactive, "
                     "disabled or not interactable"}));
    // The same disabled button is refused by both kinds of target, but a path cannot tell a
    // missing button from an unusable one, so its message names all the causes.
    button->interactable = false;
    EXPECT_EQ(
        problems("0 click Panel.ok\n0 click UI/Play\n"),
        (Lines{
            "script line 1 (frame 1): click Panel.ok: the button is inactive, disabled or not interactable",
            "script line 2 (frame 1): click UI/Play: no Button at that path, or it is inactive, disabled "
            "or not interactable"}));
    panel->ok = nullptr;
    EXPECT_EQ(problems("0 click Panel.ok\n"),
              (Lines{"script line 1 (frame 1): click Panel.ok: Panel.ok is empty"}));
    // The tick lets the destruction take effect, so the next script finds the type still
    // registered but no Panel in the scene.
    engine::Destroy(panel->gameObject());
    world.Tick(1.0 / 60);
    EXPECT_EQ(problems("0 click Panel.ok\n"),
              (Lines{"script line 1 (frame 1): click Panel.ok: no Panel in the loaded scenes"}));
    EXPECT_EQ(clicks, 0);
}

// A full-screen ad takes the screen as on a phone: the swipe under way is taken from the game, every
// command of the game's is a problem that does nothing, and Ad.close closes it once its button shows.
TEST_F(ScriptPlayerTest, AFullScreenAdTakesEveryCommandTillItsCloseButtonClosesIt) {
    sdk::AdService& ads = world.Get<sdk::AdService>();
    std::string error;
    // With no latency, one tick after Initialize and one after Load are enough for the ad to be
    // ready.
    ads.SetSettings(*sdk::AdSettings::Parse("latency=0", error));
    ads.Initialize("key");
    world.Tick(1.0 / 60);
    ads.Load(sdk::AdFormat::Interstitial, "inter");
    world.Tick(1.0 / 60);
    ASSERT_TRUE(ads.IsReady("inter"));
    // Runs after the fixture's counter, so the first click sees 1 and shows the ad; the second
    // click, at the end, sees 2 and leaves it alone.
    button->onClick.Add([&] {
        if (clicks == 1) ads.Show("inter", "open_spin");
    });
    Play(
        "0 click Ad.close\n"
        "0.05 swipe up\n0.05 click UI/Play\n"  // frame 3: the click shows the ad
        "0.1 click UI/Play\n0.1 key left\n0.1 swipe down\n"
        "1 click Ad.close\n"
        "3 click Ad.close\n"
        "3.1 click UI/Play\n",
        190);
    EXPECT_EQ(player->problems(),
              (std::vector<std::string>{
                  "script line 1 (frame 1): click Ad.close: no full-screen ad is on the screen",
                  "script line 4 (frame 6): click UI/Play: a full-screen ad is on the screen and takes the "
                  "input (Ad.close closes it once its close button shows)",
                  "script line 5 (frame 6): key left: a full-screen ad is on the screen and takes the input "
                  "(Ad.close closes it once its close button shows)",
                  "script line 6 (frame 6): swipe down: a full-screen ad is on the screen and takes the "
                  "input (Ad.close closes it once its close button shows)",
                  "script line 7 (frame 60): click Ad.close: the ad's close button does not show yet"}));
    EXPECT_EQ(clicks, 2);
    // Nothing of the game runs from script frame 4 until the ad hides in frame 180. The world ran two
    // frames before the script's first, so its frames, which the notes give, are two ahead.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "5 began 270,480", "5 clicked 1", "183 canceled 270,480", "183 clicked 1",
                         "184 clicked 1", "185 clicked 1", "186 clicked 1", "187 clicked 1", "188 clicked 2",
                         "189 clicked 2", "190 clicked 2", "191 clicked 2", "192 clicked 2"}));
}

}  // namespace
}  // namespace session
