/*
 * Puts a finger on a joystick and checks the direction it reports, the place of its knob and its
 * lookup by name. Finger positions are in screen pixels but the knob moves in canvas units, two to
 * a pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// "Movement": 200 units (100 pixels) wide, centred at (270, 180) on the screen, with a knob.
class JoystickTest : public testing::UiTest {
protected:
    // 600 units down are 300 pixels below the screen's centre at (270, 480), which puts the stick
    // at y = 180.
    JoystickTest() {
        Image* pad = MakeImage("Stick", canvas, {0, -600}, {200, 200});
        stick = pad->gameObject()->AddComponent<Joystick>();
        stick->joystickName = "Movement";
        knob = MakeImage("Knob", pad->gameObject(), {}, {80, 80})->GetComponent<RectTransform>();
        stick->handle = knob;
    }
    Joystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, ReportsTheDirectionOfTheFingerFromItsCentre) {
    input().FingerDown(0, {295, 180});  // half way to the right edge
    Frames(1);
    EXPECT_TRUE(stick->isHeld());
    // 25 pixels of a 50 pixel radius give 0.5, and the knob goes half of 100 units.
    EXPECT_EQ(stick->direction(), Vector2(0.5f, 0));
    EXPECT_EQ(knob->anchoredPosition, Vector2(50, 0));
    input().FingerMove(0, {270, 280});  // twice the radius up: full deflection
    Frames(1);
    // 100 pixels would be a deflection of 2; the length is held to 1 and the knob stays at the
    // rim.
    EXPECT_EQ(stick->direction(), Vector2(0, 1));
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 100));
    input().FingerUp(0, {270, 280});
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->direction(), Vector2::zero());
    EXPECT_EQ(knob->anchoredPosition, Vector2::zero());
}

TEST_F(JoystickTest, FoundByNameActiveOrNotAndSwitchedOnAndOff) {
    EXPECT_EQ(Joysticks::Get("Movement"), stick);
    EXPECT_TRUE(stick->isActive());

    // Hiding it while held lets go of the finger for good.
    input().FingerDown(0, {280, 180});
    Frames(1);
    stick->SetActive(false);
    EXPECT_FALSE(stick->isActive());
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->direction(), Vector2::zero());
    input().FingerMove(0, {290, 180});
    Frames(1);
    // The finger is still down, but the stick must not pick it up again; it takes a new press.
    stick->SetActive(true);
    input().FingerMove(0, {295, 180});
    Frames(1);
    EXPECT_EQ(stick->direction(), Vector2::zero());
    input().FingerUp(0, {295, 180});
    Frames(1);

    // Hidden, it takes no finger; shown again, it does.
    Joysticks::Get("Movement")->SetActive(false);
    EXPECT_EQ(Joysticks::Get("Movement"), stick);
    input().FingerDown(0, {295, 180});
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
    input().FingerUp(0, {295, 180});
    Frames(1);
    Joysticks::Get("Movement")->SetActive(true);
    input().FingerDown(0, {295, 180});
    Frames(1);
    EXPECT_TRUE(stick->isHeld());

    GameObject* hidden = Make("Hidden", canvas)->gameObject();
    hidden->SetActive(false);
    // The stick is added under a hidden object and must be found all the same.
    Make("Aim", hidden)->gameObject()->AddComponent<Joystick>()->joystickName = "Aim";
    ASSERT_NE(Joysticks::Get("Aim"), nullptr);
    EXPECT_FALSE(Joysticks::Get("Aim")->isActive());
    // An unknown name gives null and a log entry.
    EXPECT_EQ(Joysticks::Get("Fire"), nullptr);
    EXPECT_TRUE(log.Contains("Joysticks: there is no joystick named 'Fire'"));
}

}  // namespace
}  // namespace engine
