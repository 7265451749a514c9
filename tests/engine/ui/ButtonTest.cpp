/*
 * Feeds finger events in screen pixels to the UI and checks which button is pressed, which one
 * gets the click and what the click calls. Buttons from MakeButton put their names into the
 * fixture's clicks, so both the winner of an overlap and the order of clicks can be compared as a
 * list. A frame has to run after the events before their effect can be read. Clicks by path or by
 * reference do without fingers, and one test loads a scene from JSON to follow a click from its
 * binding to a component's method.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Clicks is the type of the expected lists, so that an expectation can name the clicked buttons in
// order.
class ButtonTest : public testing::UiTest {
protected:
    using Clicks = std::vector<std::string>;
};

TEST_F(ButtonTest, TapReachesTheFrontButtonOnly) {
    Button* back = MakeButton("Back", canvas, {0, 0});
    Button* front = MakeButton("Front", canvas, {100, 0});
    // The buttons are 200 units wide, so Back covers -100 to 100 and Front 0 to 200; x = 50 lies
    // in both.
    const Vector2 overlap = At({50, 0});
    Tap(overlap);
    EXPECT_EQ(clicks, Clicks{"Front"});
    // Later siblings lie in front, so this swaps which of the two gets the same tap.
    back->transform()->SetAsLastSibling();
    Tap(overlap);
    EXPECT_EQ(clicks, (Clicks{"Front", "Back"}));
    // A label in front of the button is part of it.
    Make("Label", front->gameObject(), {}, {200, 100})->gameObject()->AddComponent<Text>()->text = "GO";
    // x = 150 is inside Front but outside Back, which is now the foremost. The tap hits the label
    // and must reach the button on its parent.
    Tap(At({150, 0}));
    EXPECT_EQ(clicks.back(), "Front");
    Tap(At({-300, 0}));  // on nothing
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(ButtonTest, WhatTheFrontButtonTakesAndWhatItLetsThrough) {
    struct Case {
        const char* what;
        std::function<void(Button&)> change;
        bool backClicked;
    };
    // What blocks a tap is an active image that is a raycast target, whether or not its button can
    // react. So switching off the button alone leaves Back without a click, while hiding the
    // object or its raycast lets the tap through.
    const Case cases[] = {
        {"front inactive", [](Button& b) { b.gameObject()->SetActive(false); }, true},
        {"front under an inactive parent",
         [](Button& b) { b.transform()->parent()->gameObject()->SetActive(false); }, true},
        {"front not interactable: its image still takes the tap", [](Button& b) { b.interactable = false; },
         false},
        {"front button disabled: its image still takes the tap", [](Button& b) { b.SetEnabled(false); },
         false},
        {"front image not a raycast target",
         [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, true},
    };
    // Each case gets its own row, from -800 up to 400 in steps of 300. Buttons are 100 high, so
    // those left over from earlier cases are out of reach.
    float y = -800;
    for (const Case& c : cases) {
        Button* back = MakeButton("Back", canvas, {0, y});
        // Gives Front a parent that one case can switch off without touching Back. Made after
        // Back, it also puts Front in front.
        GameObject* holder = Make("Holder", canvas, {0, y}, {0, 0})->gameObject();
        Button* front = MakeButton("Front", holder, {});
        c.change(*front);
        clicks.clear();
        Tap(At({0, y}));
        EXPECT_EQ(clicks, c.backClicked ? Clicks{"Back"} : Clicks{}) << c.what;
        EXPECT_FALSE(back->isPressed());
        y += 300;
    }
}

TEST_F(ButtonTest, PressClicksOnReleaseOverTheButtonAndLeavingCancels) {
    Button* play = MakeButton("Play", canvas);  // (220, 455) to (320, 505) on screen
    // One event per frame, so that each is handled before the next arrives.
    auto step = [&](auto feed) {
        feed();
        Frames(1);
    };
    // A wobble inside the button still clicks.
    step([&] { input().FingerDown(0, {270, 480}); });
    EXPECT_TRUE(play->isPressed());
    step([&] { input().FingerMove(0, {300, 490}); });
    EXPECT_TRUE(play->isPressed());
    step([&] { input().FingerUp(0, {300, 490}); });
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(clicks, Clicks{"Play"});

    // Leaving cancels for good, even when the finger comes back.
    step([&] { input().FingerDown(0, {270, 480}); });
    // x = 400 is beyond the right edge at 320.
    step([&] { input().FingerMove(0, {400, 480}); });
    EXPECT_FALSE(play->isPressed());
    step([&] { input().FingerMove(0, {270, 480}); });
    EXPECT_FALSE(play->isPressed());
    step([&] { input().FingerUp(0, {270, 480}); });

    // Pressed elsewhere and released on it; pressed on it and cancelled by the system.
    step([&] { input().FingerDown(0, {400, 480}); });
    // Sliding onto the button with a finger that went down elsewhere must not press it.
    step([&] { input().FingerMove(0, {270, 480}); });
    step([&] { input().FingerUp(0, {270, 480}); });
    step([&] { input().FingerDown(0, {270, 480}); });
    step([&] { input().FingerCancel(0); });
    // Lifted off it with no move in between.
    step([&] { input().FingerDown(0, {270, 480}); });
    step([&] { input().FingerUp(0, {400, 480}); });
    // One more frame, so that a click delivered late would still be noticed.
    Frames(1);
    // Still only the click from the wobble; none of the four gestures after it may add one.
    EXPECT_EQ(clicks, Clicks{"Play"});
    EXPECT_FALSE(play->isPressed());
}

TEST_F(ButtonTest, ClicksAreDeliveredAfterThePassAndCheckedAgain) {
    Button* open = MakeButton("Open", canvas, {-300, 0});
    Button* close = MakeButton("Close", canvas, {300, 0});
    // Two fingers lift in one frame; the first click closes the second button's screen.
    open->onClick.Add([close] { close->gameObject()->SetActive(false); });
    input().FingerDown(0, At({-300, 0}));
    input().FingerDown(1, At({300, 0}));
    Frames(1);
    // Each finger holds its own button, so two can be pressed at once.
    EXPECT_TRUE(close->isPressed());
    input().FingerUp(0, At({-300, 0}));
    input().FingerUp(1, At({300, 0}));
    Frames(1);
    // Both fingers lifted over their buttons, but the click on Close is checked again when its
    // turn comes, and by then the handler of Open has hidden it.
    EXPECT_EQ(clicks, Clicks{"Open"});
    EXPECT_FALSE(close->isPressed());
}

TEST_F(ButtonTest, ClickByPathRefusesWhatATapCouldNotClick) {
    GameObject* lobby = Make("Lobby", canvas)->gameObject();
    Button* play = MakeButton("Play", lobby);
    // The path is made of object names starting at the root, and the click needs no finger.
    EXPECT_TRUE(ui().ClickByPath("Canvas/Lobby/Play"));
    EXPECT_EQ(clicks, Clicks{"Play"});

    struct Case {
        const char* path;
        std::function<void()> change;
        const char* message;
    };
    // Each change brings about a single reason for refusal, so the message can be matched to it.
    // The first two cases change nothing, as the path itself is at fault.
    const Case cases[] = {
        {"Canvas/Lobby/Shop", [] {}, "UI: no object at 'Canvas/Lobby/Shop' to click"},
        {"Canvas/Lobby", [] {}, "UI: 'Canvas/Lobby' has no Button to click"},
        {"Canvas/Lobby/Play", [&] { lobby->SetActive(false); }, "UI: button 'Play' is inactive; not clicked"},
        {"Canvas/Lobby/Play", [&] { play->SetEnabled(false); }, "UI: button 'Play' is disabled; not clicked"},
        {"Canvas/Lobby/Play", [&] { play->interactable = false; },
         "UI: button 'Play' is not interactable; not clicked"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(ui().ClickByPath(c.path)) << c.path;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        // All three are put back whichever was changed, so that no case inherits the state of the
        // one before.
        lobby->SetActive(true);
        play->SetEnabled(true);
        play->interactable = true;
    }
    // A refusal must not only return false but also leave the handlers uncalled.
    EXPECT_EQ(clicks, Clicks{"Play"});
    EXPECT_TRUE(ui().Click(*play));
    EXPECT_EQ(clicks.size(), 2u);
}

// Adds up the arguments it is called with, so a test can tell which counter a click reached and
// how often. BindFields gives Add the name under which a scene's onClick entry finds it.
class UiTestCounter : public Component {
public:
    int total = 0;
    void Add(int n) { total += n; }
    static void BindFields(Fields<UiTestCounter>& f) { f.Method("Add", &UiTestCounter::Add); }
};

TEST_F(ButtonTest, ButtonBoundInASceneCallsItsOperation) {
    // Has to come before the loading, because the scene refers to the type by this name.
    ComponentType::Register<UiTestCounter>("UiTestCounter");
    // The binding names its target by path, then the component, the method and the argument 3. The
    // fill amount of 1.5 is out of range on purpose.
    LoadResult scene = SceneLoader::LoadText(R"({"objects": [{"name": "Menu",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 2, "matchWidthOrHeight": 1}}],
        "children": [
          {"name": "Counter", "components": [{"type": "UiTestCounter"}]},
          {"name": "Play", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                  "anchoredPosition": [0, 100], "sizeDelta": [400, 200]}},
             {"type": "Image", "fields": {"color": "#FF0000", "sprite": "button", "type": "Filled",
                                          "fillMethod": "Radial360", "fillAmount": 1.5}},
             {"type": "Button", "fields": {"onClick": [
                {"target": "Menu/Counter", "component": "UiTestCounter", "method": "Add", "arg": 3}]}}],
           "children": [{"name": "Label", "components": [{"type": "Text", "fields": {
             "text": "PLAY", "fontSize": 60, "alignment": "MiddleCenter", "bestFit": true, "raycastTarget": false}}]}]},
          {"name": "Photo", "components": [{"type": "RectTransform"}, {"type": "RawImage", "fields": {"texture": "avatar",
             "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}}]},
          {"name": "Stick", "components": [{"type": "Joystick", "fields": {"joystickName": "Movement"}}]},
          {"name": "Pages", "components": [{"type": "ScrollSnap", "fields": {"content": "Menu/Photo", "snapTime": 0.2}}]}
        ]}]})",
                                             "menu.json", world.resources());
    // An ASSERT, because the tree is moved out of the result next and everything below looks into
    // it.
    ASSERT_TRUE(scene.ok()) << scene.error;
    GameObject* menu = world.Attach(std::move(scene.tree), world.scenes().activeSceneId());

    auto* image = menu->transform()->Find("Play")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->color, Color::red());
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    // The 1.5 from the scene is cut to 1 with a log entry, and the loading still succeeds.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_TRUE(log.Contains("Image 'Play': fill amount 1.5 is outside 0..1; 1 is used"));
    auto* label = menu->transform()->Find("Play/Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->bestFit);
    EXPECT_EQ(menu->transform()->Find("Photo")->gameObject()->GetComponent<RawImage>()->uvRect,
              Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder, 2);
    // The joystick is found under the name that the scene gave it in its fields.
    EXPECT_EQ(Joysticks::Get("Movement"),
              menu->transform()->Find("Stick")->gameObject()->GetComponent<Joystick>());

    // 400 x 200 units at 100 units above the bottom centre: (220, 50) to (320, 100) on screen.
    auto* counter = menu->transform()->Find("Counter")->gameObject()->GetComponent<UiTestCounter>();
    Tap({270, 75});
    EXPECT_EQ(counter->total, 3);
    // The click by path goes through the same binding and adds another 3.
    EXPECT_TRUE(ui().ClickByPath("Menu/Play"));
    EXPECT_EQ(counter->total, 6);

    // A copy's binding calls the copy's counter (which starts from the original's total).
    GameObject* copy = world.Instantiate(*menu);
    auto* copyButton = copy->transform()->Find("Play")->gameObject()->GetComponent<Button>();
    EXPECT_TRUE(ui().Click(*copyButton));
    // The copied total of 6 plus 3 makes 9. A binding still aimed at the original would leave 6
    // here and raise the original to 9.
    EXPECT_EQ(copy->transform()->Find("Counter")->gameObject()->GetComponent<UiTestCounter>()->total, 9);
    EXPECT_EQ(counter->total, 6);
}

}  // namespace
}  // namespace engine
