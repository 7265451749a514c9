// The script player in a small world: keys and swipes arrive as a device's input would, clicks land in
// the frame's input step under a tap's rules, and each command that cannot act says why.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/headless/ScriptPlayer.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "support/WorldFixture.h"

namespace headless {
namespace {

// Gives the scripts a component to click through: "Panel.ok" names the type as registered and the
// field as bound here. icon refers to a GameObject, so that a click on it can be refused for not
// holding a component.
class Panel : public engine::Component {
public:
    engine::Ref<engine::Button> ok;
    engine::Ref<engine::GameObject> icon;
    static void BindFields(engine::Fields<Panel>& f) {
        f.Field("ok", &Panel::ok).Field("icon", &Panel::icon);
    }
};

// Writes down what the frame's Update sees of the keys, finger 0 and the clicks so far.
class Probe : public engine::Component {
public:
    std::vector<std::string>* notes = nullptr;
    int* clicks = nullptr;
    // Keys are noted before touches, whatever their order in the script, so a frame with both
    // gives the key's line first.
    void Update() override {
        using engine::Input;
        const std::string frame = std::to_string(engine::Time::frameCount()) + " ";
        if (Input::GetKeyDown(engine::KeyCode::LeftArrow)) notes->push_back(frame + "left");
        if (Input::GetKeyDown(engine::KeyCode::UpArrow)) notes->push_back(frame + "up");
        for (const engine::Touch& t : Input::touches()) {
            // Indexed by the phase's numeric value, so the order here must match that of the
            // enumerators.
            const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            notes->push_back(frame + phases[static_cast<int>(t.phase)] + " " +
                             std::to_string(static_cast<int>(t.position.x)) + "," +
                             std::to_string(static_cast<int>(t.position.y)));
        }
        // The running total, repeated in every frame from the first click on: a note shows that a
        // click has landed by then, not that one came in this frame.
        if (*clicks) notes->push_back(frame + "clicked " + std::to_string(*clicks));
    }
};

class ScriptPlayerTest : public engine::testing::WorldTest {
protected:
    // Both ways to name the button lead to the same one: the path UI/Play through the hierarchy,
    // and Panel.ok through the field of the component on UI.
    ScriptPlayerTest() {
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
        ParsedScript parsed = ParseScript(text, "test");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        player.emplace(world, std::move(parsed.script));
        int frame = 0;
        while (frame < frames) {
            // The player acts before the tick, so its input is there for that frame. The quit is
            // asked about after the tick, so the quitting frame still runs and counts in the
            // result.
            player->BeforeFrame(++frame);
            world.Tick(1.0 / 60);
            if (player->QuitsIn(frame)) break;
        }
        return frame;
    }

    // Left in place after Play so that a test can read its problems; the next Play replaces it.
    std::optional<ScriptPlayer> player;
    std::vector<std::string> notes;
    int clicks = 0;
    engine::Button* button = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ScriptPlayerTest, KeysAndSwipesArriveInTheirFrames) {
    world.Get<engine::InputSystem>().SetScreenSize(540, 960);
    // At 60 frames a second 0.05 s is frame 3 and 0.1 s is frame 6. A swipe takes three frames,
    // from the screen's centre (540 / 2, 960 / 2) over 40 pixels: up takes y from 480 to 520, left
    // takes x from 270 to 230. The first ends in frame 5, just before the second begins.
    Play("0.05 key left\n0.05 swipe up\n0.1 swipe left\n0.1 key up\n", 12);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"3 left", "3 began 270,480", "4 moved 270,520", "5 ended 270,520",
                                        "6 up", "6 began 270,480", "7 moved 230,480", "8 ended 230,480"}));
}

TEST_F(ScriptPlayerTest, ClicksLandInTheInputStepOfTheirFrame) {
    // The clicks fall in frames 3 and 6; had they landed after Update, the first notes of each
    // total would be in frames 4 and 7.
    Play("0.05 click Panel.ok\n0.1 click UI/Play\n", 8);
    // Seen by the Update of the same frame, so before it: in the input step.
    EXPECT_EQ(notes, (std::vector<std::string>{"3 clicked 1", "4 clicked 1", "5 clicked 1", "6 clicked 2",
                                               "7 clicked 2", "8 clicked 2"}));
    EXPECT_TRUE(player->problems().empty());
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunAfterItsFrame) {
    // 0.5 s is frame 30, so the key at frame 60 and the limit of 600 are not reached. The empty
    // script has no quit and runs its full 5 frames.
    EXPECT_EQ(Play("0.5 quit\n1 key left\n", 600), 30);
    EXPECT_EQ(Play("", 5), 5);
}

TEST_F(ScriptPlayerTest, CommandsThatCannotActSayWhy) {
    using Lines = std::vector<std::string>;
    // Time 0 falls in frame 1, so a single frame tries every command. Each call makes a new
    // player, whose frames count from 1 again and whose problems start empty.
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
    engine::Destroy(panel->gameObject());
    // Runs a frame so that the destroyed object is gone before the next script looks for its
    // Panel.
    world.Tick(1.0 / 60);
    EXPECT_EQ(problems("0 click Panel.ok\n"),
              (Lines{"script line 1 (frame 1): click Panel.ok: no Panel in the loaded scenes"}));
    // None of the refused commands got as far as the button's onClick.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace headless
