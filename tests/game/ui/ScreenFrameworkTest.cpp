// The screen base's show rule, the background-tap popup, the screen holder, the message box and the
// waiting overlay with its time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using Shown = std::vector<std::pair<std::string, bool>>;

// Two sibling screens under one canvas are enough to see ordering: index 0 is the back and index 1
// the front.
class ScreenTest : public UiTest {
protected:
    ScreenTest() {
        root = world.CreateGameObject("Canvas");
        // The order of creation matters: A starts at 0 and B at 1, so A has to move for its place
        // to become 1.
        a = Make<UICanvas>("A", root);
        b = Make<UICanvas>("B", root);
    }
    static int Place(const UICanvas* screen) { return screen->transform()->GetSiblingIndex(); }
    static bool Active(const UICanvas* screen) { return screen->gameObject()->activeSelf(); }

    engine::GameObject* root = nullptr;
    UICanvas* a = nullptr;
    UICanvas* b = nullptr;
    std::vector<std::string> ran;
};

TEST_F(ScreenTest, ARepeatedOpenRunsNoActionButBringsTheScreenToTheFront) {
    // Actions are stacked and each real opening or closing takes one off. Had the null been
    // stored, the first opening would have met it instead of "open 2".
    a->SetActionOpen([&] { ran.push_back("open 1"); });
    a->SetActionOpen([&] { ran.push_back("open 2"); });
    a->SetActionOpen(nullptr);  // ignored
    a->SetActionClose([&] { ran.push_back("close 1"); });
    a->SetActionClose([&] { ran.push_back("close 2"); });

    a->Show(true, true);
    EXPECT_TRUE(a->IsShow());
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(Place(a), 1) << "opened in front of its sibling";
    EXPECT_EQ(ran, std::vector<std::string>{"open 2"}) << "one action per opening, the last pushed first";

    // Opening B pushes A back to 0, which makes A's return to the front visible below.
    b->Show(true, true);
    EXPECT_EQ(Place(b), 1);
    // The direct switch-off leaves IsShow true, so the next Show counts as a repeat: it reorders,
    // but neither reactivates nor takes "open 1" off the stack.
    a->gameObject()->SetActive(false);  // switched off behind the framework's back
    a->Show(true, true);
    EXPECT_EQ(Place(a), 1) << "a second open brings the screen to the front";
    EXPECT_FALSE(Active(a)) << "a second open does not reactivate";
    EXPECT_EQ(ran, std::vector<std::string>{"open 2"}) << "a second open runs no action";

    // If the second hide took an action too, "close 1" would be gone before the back press that
    // expects it.
    a->Show(false, true);
    a->Show(false, true);  // already hidden: no closing action is popped
    EXPECT_EQ(ran, (std::vector<std::string>{"open 2", "close 2"}));
    a->Show(true, true);
    a->OnBackPressed();
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(ran, (std::vector<std::string>{"open 2", "close 2", "open 1", "close 1"}));

    // Seven calls, counting the back press, make five changes; the repeated open and the repeated
    // hide are missing. The events carry the name UICanvas for both screens, not the object names
    // A and B.
    EXPECT_EQ(shownEvents, (Shown{{"UICanvas", true},
                                  {"UICanvas", true},
                                  {"UICanvas", false},
                                  {"UICanvas", true},
                                  {"UICanvas", false}}))
        << "only changes are reported";
}

TEST_F(ScreenTest, WithoutAutoSortingARepeatedOpenLeavesTheOrder) {
    // Only A's flag is cleared. With the flag left on, A would be at 1 after each of its openings,
    // as in the test above.
    a->isAutoSetSortingLayer = false;
    a->Show(true, true);
    EXPECT_EQ(Place(a), 0);
    b->Show(true, true);
    a->Show(true, true);
    EXPECT_EQ(Place(a), 0);
}

TEST_F(ScreenTest, ClosingDeactivatesOrDestroysAsTheFlagsSay) {
    struct Case {
        bool disable, destroy, destroyed;
    };
    // With both flags set, disabling wins and the object survives. Destroying needs disable off,
    // and with neither flag the object is still deactivated.
    for (const Case c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "disable " << c.disable << ", destroy " << c.destroy);
        UICanvas* screen = Make<UICanvas>("Screen", root);
        screen->isDisableWhenClosed = c.disable;
        screen->isDestroyWhenClosed = c.destroy;
        // The reference is taken before closing because it turns false once the object is
        // destroyed, whereas a plain pointer could not be asked.
        engine::Ref<engine::GameObject> object = screen->gameObject();
        screen->Show(true, true);
        screen->Show(false, true);
        if (!c.destroyed) {
            EXPECT_FALSE(object->activeSelf());
        }
        // Destruction completes only as a frame runs, so the reference is checked after one.
        Frames(1);
        EXPECT_EQ(!object, c.destroyed);
    }
}

TEST_F(ScreenTest, APopupClosesWhenItsBackgroundIsTapped) {
    UICanvasPopup* popup = Make<UICanvasPopup>("Popup", root);
    engine::GameObject* background = world.CreateGameObject("BG");
    background->transform()->SetParent(popup->transform());
    // The button must be assigned before the first Show. The popup binds its tap as it wakes, so a
    // button set later would not be heard.
    popup->btnBG = background->AddComponent<engine::Button>();
    popup->Show(true, true);  // wakes the popup, which binds its background
    ASSERT_TRUE(world.Get<engine::UiSystem>().Click(*popup->btnBG));
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ScreenTest, TheHolderOpensItsScreens) {
    UiController* ui = Make<UiController>("UI", nullptr, true);
    PopupRewardEndGame* reward = Make<PopupRewardEndGame>("Reward");
    ui->popupRewardEndGame = reward;
    LuckyWheel* wheel = Make<LuckyWheel>("Wheel", root);
    ui->luckeyWheel = wheel;
    engine::GameObject* loading = world.CreateGameObject("Loading");
    loading->SetActive(false);
    ui->loading = loading;

    ui->OpenPopupReward({TypeEquipment::SKIN, 2, 0, 0}, TypeDialogReward::LUCKY_WHEEL);
    ui->OpenLuckyWheel();
    ASSERT_TRUE(reward->IsShow());
    ASSERT_TRUE(wheel->IsShow());
    ui->OpenPopupReward({TypeEquipment::HAT, 5, 0, 0}, TypeDialogReward::END_GAME);
    EXPECT_EQ(reward->_reward.Type, TypeEquipment::SKIN)
        << "a shown reward popup is left as it is, not even given the new reward";

    ui->OpenLoading(true);
    // The repeated call must not report again: the event list below holds a single opening for
    // Loading.
    ui->OpenLoading(true);
    EXPECT_TRUE(loading->activeSelf());
    ui->OpenLoading(false);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(
        shownEvents,
        (Shown{{"PopupRewardEndGame", true}, {"LuckyWheel", true}, {"Loading", true}, {"Loading", false}}));

    // Without a win screen the holder logs the lack instead of following the null reference.
    ui->uiWin = nullptr;
    ui->OpenUiWin(100);
    EXPECT_TRUE(log.Contains("UiController: no UiWin screen in the scene"));
}

TEST_F(ScreenTest, InitSwitchesTheJoystickOff) {
    // The joystick has to exist under the name Movement before Init, since both Init's effect and
    // the check are seen through that name.
    engine::GameObject* stick = world.CreateGameObject("Joystick");
    stick->AddComponent<engine::Joystick>()->joystickName = "Movement";
    Make<UiController>("UI", nullptr, true)->Init();
    EXPECT_FALSE(engine::Joysticks::Get("Movement")->isActive());
}

TEST_F(ScreenTest, TheMessageBoxShowsToastsAndClicksOnEveryHide) {
    PopupDialogCanvas* box = PopupDialogCanvas::Instance();
    ASSERT_NE(box, nullptr) << "made from Popup/PopupDialogCanvas";
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "created hidden";
    EXPECT_TRUE(EffectPlaying()) << "the hide at creation clicks too";
    // The sound from creation must have ended, or the next checks couldn't tell it from a new
    // click.
    LetEffectsEnd();

    box->Show("No Video!");
    EXPECT_TRUE(box->IsShow());
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->text->text, "No Video!");
    // A second toast replaces the text in the open box. Both texts are reported as messages, but
    // the box is reported as shown only once.
    box->Show("No Internet!");
    EXPECT_EQ(box->text->text, "No Internet!");
    EXPECT_EQ(messages, (std::vector<std::string>{"No Video!", "No Internet!"}));
    EXPECT_FALSE(EffectPlaying());

    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("PopupDialogCanvas/Panel/Close"));
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(EffectPlaying());
    LetEffectsEnd();
    box->Hide();
    EXPECT_TRUE(EffectPlaying()) << "a hide of a hidden box clicks as well";
    // The hide at creation and the hide of the hidden box click without being reported, so only
    // one opening and one closing remain.
    EXPECT_EQ(shownEvents, (Shown{{"PopupDialogCanvas", true}, {"PopupDialogCanvas", false}}));

    engine::Destroy(box->gameObject());
    box->Hide();  // in the frame its object goes: nothing
    Frames(1);
    EXPECT_EQ(shownEvents.size(), 2u);
}

class WaitingTest : public UiTest {
protected:
    WaitingCanvas& Overlay() {
        WaitingCanvas* overlay = WaitingCanvas::Instance();
        // This is EXPECT because ASSERT needs a function that returns void, and this one returns a
        // reference.
        EXPECT_NE(overlay, nullptr) << "made from Popup/WaitingCanvas";
        return *overlay;
    }
    std::vector<std::string> fired;
};

// At 60 frames a second, the second Show comes at 0.5 s and moves the end from 1 s to 1.5 s. The
// 45 frames reach 1.25 s, past the old end but before the new one; 20 more reach about 1.58 s.
TEST_F(WaitingTest, OnlyTheLastTimeOutFiresAndHidesTheOverlay) {
    WaitingCanvas& overlay = Overlay();
    EXPECT_FALSE(overlay.gameObject()->activeSelf()) << "created hidden";
    overlay.Show(
        "", [&] { fired.push_back("first"); }, 1);
    EXPECT_TRUE(overlay.IsShow());
    EXPECT_TRUE(overlay.gameObject()->activeSelf());
    Frames(30);
    overlay.Show(
        "still looking", [&] { fired.push_back("second"); }, 1);
    EXPECT_EQ(overlay.text->text, "still looking");
    Frames(45);  // past the first time-out
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(overlay.IsShow());
    Frames(20);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    EXPECT_FALSE(overlay.IsShow());
    EXPECT_FALSE(overlay.gameObject()->activeSelf());
    EXPECT_EQ(shownEvents, (Shown{{"WaitingCanvas", true}, {"WaitingCanvas", false}}));
}

TEST_F(WaitingTest, AHideBeforeTheTimeOutMeansItNeverFires) {
    WaitingCanvas& overlay = Overlay();
    overlay.Show(
        "", [&] { fired.push_back("time-out"); }, 1);
    Frames(10);
    overlay.Hide();
    EXPECT_FALSE(overlay.gameObject()->activeSelf());
    // Two seconds, twice the time-out, so a timer left running would have fired.
    Frames(120);
    EXPECT_TRUE(fired.empty());
}

TEST_F(WaitingTest, TheTimeOutRunsWhileTheGameStandsStill) {
    WaitingCanvas& overlay = Overlay();
    engine::Time::SetTimeScale(0);  // no internet freezes play
    overlay.Show("", nullptr, 15);
    // With the time scale at 0, scaled time stands still, so the wait must count real frame time:
    // 14 s is short of the 15 s limit and 16 s is past it.
    Frames(14 * 60);
    EXPECT_TRUE(overlay.IsShow());
    Frames(2 * 60);
    EXPECT_FALSE(overlay.IsShow()) << "a missing action is fine";
}

}  // namespace
}  // namespace game::testing
