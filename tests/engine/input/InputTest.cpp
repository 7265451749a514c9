/*
 * Feeds finger and key events to the InputSystem and checks what Input reports in the frames that
 * follow. Accepted events wait until Frames runs the world, so a test feeds first, runs a frame
 * and then reads. NextFrame joins the last two steps and turns each touch into text, which lets a
 * test compare a whole frame at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class InputTest : public testing::WorldTest {
protected:
    // Initialised from the world of the base class, which is constructed before this member.
    InputSystem& input = world.Get<InputSystem>();

    // The touches of the next frame as "id:Phase@x,y" (position) in order.
    std::vector<std::string> NextFrame() {
        Frames(1);
        std::vector<std::string> out;
        for (const Touch& t : Input::touches())
            out.push_back(std::to_string(t.fingerId) + ":" + Name(t.phase) + "@" + Shown(t.position));
        return out;
    }
    // Drops the fraction, so positions that differ by less than one unit can look the same; the
    // tests feed whole numbers.
    static std::string Shown(Vector2 v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }
    static const char* Name(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began:
                return "Began";
            case TouchPhase::Moved:
                return "Moved";
            case TouchPhase::Stationary:
                return "Stationary";
            case TouchPhase::Ended:
                return "Ended";
            case TouchPhase::Canceled:
                return "Canceled";
        }
        return "?";
    }
    using Frame = std::vector<std::string>;
};

TEST_F(InputTest, FingerGoesThroughItsPhasesFrameByFrame) {
    input.FingerDown(0, {100, 200});
    EXPECT_EQ(NextFrame(), Frame{"0:Began@100,200"});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    EXPECT_EQ(NextFrame(), Frame{"0:Stationary@100,200"});
    input.FingerMove(0, {110, 190});
    input.FingerMove(0, {130, 180});
    EXPECT_EQ(NextFrame(), Frame{"0:Moved@130,180"});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));  // both moves of the frame
    // A move to the place where the finger already is counts as no movement.
    input.FingerMove(0, {130, 180});
    EXPECT_EQ(NextFrame(), Frame{"0:Stationary@130,180"});
    // The lift itself carries a position: from 130 to 140 it gives a delta of (10, 0), reported
    // with Ended and not in a Moved frame of its own.
    input.FingerUp(0, {140, 180});
    EXPECT_EQ(NextFrame(), Frame{"0:Ended@140,180"});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_EQ(NextFrame(), Frame{});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventsFedBetweenTwoFramesAreNeverLost) {
    struct Case {
        const char* what;
        std::function<void(InputSystem&)> feed;
        std::vector<Frame> frames;
    };
    // A finger shows one phase per frame, so a down and an up fed together take two frames. In the
    // swipe the waiting move to 50 merges into the lift, and Ended appears at 90.
    const Case cases[] = {
        {"tap",
         [](InputSystem& in) {
             in.FingerDown(0, {5, 5});
             in.FingerUp(0, {5, 5});
         },
         {{"0:Began@5,5"}, {"0:Ended@5,5"}, {}}},
        {"swipe",
         [](InputSystem& in) {
             in.FingerDown(0, {0, 0});
             in.FingerMove(0, {50, 0});
             in.FingerUp(0, {90, 0});
         },
         {{"0:Began@0,0"}, {"0:Ended@90,0"}, {}}},
        {"double tap",
         [](InputSystem& in) {
             in.FingerDown(0, {1, 1});
             in.FingerUp(0, {1, 1});
             in.FingerDown(0, {2, 2});
             in.FingerUp(0, {2, 2});
         },
         {{"0:Began@1,1"}, {"0:Ended@1,1"}, {"0:Began@2,2"}, {"0:Ended@2,2"}, {}}},
        {"a finger's waiting events hold back no other finger",
         [](InputSystem& in) {
             in.FingerDown(0, {1, 1});
             in.FingerUp(0, {1, 1});
             in.FingerDown(1, {7, 7});
             in.FingerMove(1, {8, 8});
         },
         {{"0:Began@1,1", "1:Began@7,7"}, {"0:Ended@1,1", "1:Moved@8,8"}, {"1:Stationary@8,8"}}},
        {"cancel",
         [](InputSystem& in) {
             in.FingerDown(3, {4, 4});
             in.FingerCancel(3);
             // Finger 1 is still down at 8,8 from the case before, so this lift is valid and ends
             // it.
             in.FingerUp(1, {8, 8});
         },
         {{"1:Ended@8,8", "3:Began@4,4"}, {"3:Canceled@4,4"}, {}}},
    };
    // The cases share one input system and run in order, so each starts with the fingers the last
    // one left down.
    for (const Case& c : cases) {
        c.feed(input);
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(NextFrame(), c.frames[i]) << c.what << ", frame " << i;
    }
}

TEST_F(InputTest, EventsThatDoNotFitTheFingerAreLoggedAndDropped) {
    input.FingerMove(4, {1, 1});
    input.FingerUp(5, {1, 1});
    input.FingerDown(6, {1, 1});
    Frames(1);
    input.FingerDown(6, {9, 9});
    // The second press at 9,9 is dropped whole: the finger stays at 1,1 and does not begin again.
    EXPECT_EQ(NextFrame(), Frame{"6:Stationary@1,1"});
    EXPECT_TRUE(log.Contains("Input: finger 4 is not down; its move is ignored"));
    EXPECT_TRUE(log.Contains("Input: finger 5 is not down; its lift is ignored"));
    EXPECT_TRUE(log.Contains("Input: finger 6 went down while already down; ignored"));
    // An index past the end gives a touch with finger id -1 and a log line.
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 1 is out of range (1 touches)"));
}

TEST_F(InputTest, KeysReadAsPressedInTheFrameTheyWentDownOnly) {
    struct State {
        // Down and up hold for the one frame of the change, held for as long as the key is
        // pressed.
        bool down, held, up;
    };
    auto state = [](KeyCode k) { return State{Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; };
    auto expect = [&](KeyCode k, State s, const char* when) {
        const State got = state(k);
        EXPECT_EQ(got.down, s.down) << when;
        EXPECT_EQ(got.held, s.held) << when;
        EXPECT_EQ(got.up, s.up) << when;
    };

    input.KeyDown(KeyCode::LeftArrow);
    Frames(1);
    expect(KeyCode::LeftArrow, {true, true, false}, "pressed");
    expect(KeyCode::RightArrow, {false, false, false}, "another key");
    input.KeyDown(KeyCode::LeftArrow);  // auto-repeat
    Frames(1);
    expect(KeyCode::LeftArrow, {false, true, false}, "held");
    input.KeyUp(KeyCode::LeftArrow);
    Frames(1);
    expect(KeyCode::LeftArrow, {false, false, true}, "released");
    Frames(1);
    expect(KeyCode::LeftArrow, {false, false, false}, "after");

    input.KeyDown(KeyCode::Escape);
    // With both events in one gap, all three flags are true for a single frame, so even the
    // shortest press is seen.
    input.KeyUp(KeyCode::Escape);
    Frames(1);
    expect(KeyCode::Escape, {true, true, true}, "pressed and released between frames");
    Frames(1);
    expect(KeyCode::Escape, {false, false, false}, "the frame after");

    // The code is checked when it is fed, so the log line is there without a frame having run.
    input.KeyDown(static_cast<KeyCode>(42));
    EXPECT_TRUE(log.Contains("Input: key code 42 is not a key; ignored"));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(42)));
}

TEST_F(InputTest, ScreenIsPortraitUntilSetAndRefusesEmptySizes) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetResolution(1080, 1920);
    // One side of zero is enough to refuse the size, and the earlier one stays whole: 500 is not
    // taken as the height.
    Screen::SetResolution(0, 500);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_TRUE(log.Contains("Screen: 0 x 500 is not a screen size; it stays 1080 x 1920"));
}

}  // namespace
}  // namespace engine
