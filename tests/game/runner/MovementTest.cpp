// The runner's movement: swipes and arrow keys, lanes, forward speed, jump and slide.
#include <gtest/gtest.h>

#include "game/track/finish.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using game::testing::RunnerTest;

constexpr Vector2 kCentre{270, 480};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct SwipeCase {
    const char* name;
    Vector2 delta;  // pixels, y up
    int lane;
    bool jumps;
    bool slides;
};

class SwipeTest : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, ThresholdsDecideTheCommand) {
    const SwipeCase& c = GetParam();
    StartRunning();
    TouchAndMove(kCentre, c.delta);
    EXPECT_EQ(runner->Lanechoice, c.lane);
    EXPECT_EQ(runner->jump, c.jumps ? "y" : "n");
    EXPECT_EQ(runner->slide, c.slides ? "y" : "n");
    EXPECT_EQ(Playermove::dangsang, c.lane != 1 ? 1 : 0);
    EXPECT_EQ(runner->checkswipe, c.lane != 1 || c.jumps || c.slides ? 1 : 0);
    EXPECT_EQ(Playermove::nocation, "");  // cleared at the end of every move step
}

INSTANTIATE_TEST_SUITE_P(Runner, SwipeTest,
                         ::testing::Values(SwipeCase{"Left10", {-10, 0}, 1, false, false},
                                           SwipeCase{"Left11", {-11, 3}, 0, false, false},
                                           SwipeCase{"Right10", {10, 0}, 1, false, false},
                                           SwipeCase{"Right11", {11, -3}, 2, false, false},
                                           SwipeCase{"Up15", {0, 15}, 1, false, false},
                                           SwipeCase{"Up16", {2, 16}, 1, true, false},
                                           SwipeCase{"Down5", {0, -5}, 1, false, false},
                                           SwipeCase{"Down6", {-2, -6}, 1, false, true},
                                           SwipeCase{"EqualDistancesUpLeft", {-20, 20}, 1, false, false},
                                           SwipeCase{"EqualDistancesDownRight", {20, -20}, 1, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RunnerTest, EachTouchGivesAtMostOneCommand) {
    StartRunning();
    TouchAndMove(kCentre, {20, 20});  // equal distances: nothing yet
    EXPECT_EQ(runner->Lanechoice, 1);
    input().FingerMove(0, kCentre + Vector2(-30, 20));  // the same touch goes on to the left
    Frames(1);
    EXPECT_EQ(runner->Lanechoice, 0);
    input().FingerMove(0, kCentre + Vector2(100, 20));  // held and moved again: no second command
    Frames(1);
    EXPECT_EQ(runner->Lanechoice, 0);
    Lift(kCentre + Vector2(100, 20));
    EXPECT_EQ(runner->checkswipe, 0);

    TouchAndMove(kCentre, {30, 0});
    EXPECT_EQ(runner->Lanechoice, 1);
    // A finger the system takes away frees the next touch as lifting it does.
    input().FingerCancel(0);
    Frames(1);
    TouchAndMove(kCentre, {30, 0});
    EXPECT_EQ(runner->Lanechoice, 2);
}

TEST_F(RunnerTest, LaneCommandsStopAtTheOuterLanes) {
    StartRunning();
    // Keys, then swipes, against each edge; each command moves one lane at most.
    const int expected[] = {0, 0, 1, 2, 2};
    const KeyCode keys[] = {KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::RightArrow,
                            KeyCode::RightArrow};
    for (int i = 0; i < 5; ++i) {
        Playermove::dangsang = 0;
        Key(keys[i]);
        EXPECT_EQ(runner->Lanechoice, expected[i]) << "key " << i;
        EXPECT_EQ(Playermove::dangsang, 1);
    }
    TouchAndMove(kCentre, {40, 0});
    Lift(kCentre + Vector2(40, 0));
    EXPECT_EQ(runner->Lanechoice, 2);
    // A held key counts once.
    input().KeyDown(KeyCode::LeftArrow);
    Frames(5);
    input().KeyUp(KeyCode::LeftArrow);
    EXPECT_EQ(runner->Lanechoice, 1);
    for (int lane : {0, 0}) {
        TouchAndMove(kCentre, {-40, 0});
        Lift(kCentre + Vector2(-40, 0));
        EXPECT_EQ(runner->Lanechoice, lane);
    }
}

TEST_F(RunnerTest, RunnerGlidesIntoItsLaneAndPublishesItsPosition) {
    StartRunning();
    const Vector3 before = Position();
    EXPECT_NEAR(before.x, 0, 1e-5);
    Key(KeyCode::LeftArrow);
    // The pull is 30 per second of the distance: half of it in a frame of 1/60 s.
    EXPECT_NEAR(Position().x, -1.25f, 1e-3);
    Frames(20);
    EXPECT_NEAR(Position().x, -2.5f, 1e-3);
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    Frames(20);
    EXPECT_NEAR(Position().x, 2.5f, 1e-3);
    EXPECT_NEAR(Playermove::getx, Position().x, 1e-3);
    EXPECT_NEAR(Playermove::gety, Position().y, 1e-3);
    EXPECT_NEAR(Playermove::getz, Position().z, 1e-3);
}

TEST_F(RunnerTest, FacesTheCameraInTheLobbyAndRunsForwardAtItsSpeed) {
    driver->playing = false;
    Frames(1);
    ExpectNear(body->transform()->eulerAngles(), {0, 180, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(runner->trunggian, 10);
    EXPECT_FLOAT_EQ(Playermove::speedstart, 10);
    EXPECT_EQ(Playermove::gameflag, 1);

    driver->playing = true;
    StartRunning(30);
    ExpectNear(body->transform()->forward(), {0, 0, 1});
    EXPECT_EQ(Playermove::runffect, 1);
    const float z0 = Position().z;
    Frames(60);
    EXPECT_NEAR(Position().z - z0, 10.0f, 1e-3);
    EXPECT_NEAR(Position().y, 0, 0.02);  // stays on the floor
    EXPECT_FLOAT_EQ(runner->direction.y, -1);

    // A new speed shows from the step after the one that changed it.
    runner->speed = 20;
    const float z1 = Position().z;
    Frames(1);
    EXPECT_NEAR(Position().z - z1, 10.0f / 60, 1e-4);
    const float z2 = Position().z;
    Frames(1);
    EXPECT_NEAR(Position().z - z2, 20.0f / 60, 1e-4);
}

TEST_F(RunnerTest, JumpRisesAtItsSpeedFallsWithGravityAndEndsAfterThreeQuartersOfASecond) {
    StartRunning();
    ASSERT_NEAR(Position().y, 0, 0.02);
    const float y0 = Position().y;
    Key(KeyCode::UpArrow);
    const double start = world.time().time;
    EXPECT_EQ(runner->jump, "y");
    EXPECT_FLOAT_EQ(runner->direction.y, 15);
    EXPECT_EQ(Playermove::dangnhay, 1);
    EXPECT_FALSE(runner->audioscalenho->isPlaying());

    // Another up command in the air is dropped, not kept for the landing.
    Frames(5);
    Key(KeyCode::UpArrow);
    TouchAndMove(kCentre, {0, 40});

    float peak = 0;
    double landed = 0;
    std::string jumpBefore, jumpAfter;
    while (world.time().time - start < 1.2) {
        Frames(1);
        const double t = world.time().time - start;
        peak = std::max(peak, Position().y - y0);
        if (jumpBefore.empty() && t >= 0.73) jumpBefore = runner->jump;
        if (jumpAfter.empty() && t >= 0.76) jumpAfter = runner->jump;
        if (landed == 0 && t > 0.1 && runner->controller->isGrounded()) landed = t;
    }
    // v^2 / 2g = 225 / 70, plus half a frame's rise from stepping the speed after the move.
    EXPECT_NEAR(peak, 225.0f / 70 + 15.0f / 120, 0.05);
    EXPECT_NEAR(landed, 30.0 / 35, 0.04);
    EXPECT_EQ(jumpBefore, "y");  // a frame before 0.75 s
    EXPECT_EQ(jumpAfter, "n");   // a frame after
    EXPECT_TRUE(Playing("RUN"));
    EXPECT_EQ(Playermove::dangnhay, 0);
    EXPECT_TRUE(runner->audioscalenho->isPlaying());
    // Only the one jump happened: the runner is back on the floor.
    EXPECT_NEAR(Position().y, y0, 0.02);
}

TEST_F(RunnerTest, LaneChangeInTheAirLeansTheOtherWay) {
    StartRunning();
    Key(KeyCode::UpArrow);
    EXPECT_TRUE(Playing("Jump"));
    Key(KeyCode::LeftArrow);
    EXPECT_TRUE(Playing("JUMP_RIGHT"));
    Key(KeyCode::RightArrow);
    EXPECT_TRUE(Playing("JUMP_LEFT"));
    EXPECT_EQ(runner->Lanechoice, 1);
}

TEST_F(RunnerTest, SlideShrinksTheCollidersForAQuarterSecondAndStandsUpInAnother) {
    StartRunning();
    const Vector3 boxCentre = runner->boxscale->center, boxSize = runner->boxscale->size;
    ExpectNear(boxCentre, {0, 0.85f, 0});
    ExpectNear(boxSize, {1, 1.7f, 1});
    EXPECT_FLOAT_EQ(runner->heightcon, 2);

    TouchAndMove(kCentre, {0, -6});
    const double start = world.time().time;
    EXPECT_EQ(runner->slide, "y");
    EXPECT_EQ(Playermove::slideplayer, "y");
    EXPECT_EQ(Playermove::dangnhay, 1);
    EXPECT_TRUE(Playing("Slide"));
    ExpectNear(runner->boxscale->center, {0, 0.85f / 3 + 0.5f, 0});
    ExpectNear(runner->boxscale->size, {1, 1.7f / 3, 1});
    ExpectNear(runner->controller->center, {0, 0.4f, 0});
    EXPECT_FLOAT_EQ(runner->controller->height, 0.75f);

    RunUntil(start, 0.22);
    EXPECT_EQ(runner->slide, "y");
    RunUntil(start, 0.28);
    EXPECT_EQ(runner->slide, "n");
    EXPECT_EQ(Playermove::slideplayer, "y");
    EXPECT_TRUE(Playing("Slide end"));
    EXPECT_FLOAT_EQ(runner->controller->height, 0.75f);
    RunUntil(start, 0.47);
    EXPECT_EQ(Playermove::slideplayer, "y");
    RunUntil(start, 0.53);
    EXPECT_EQ(Playermove::slideplayer, "n");
    EXPECT_TRUE(Playing("RUN"));
    EXPECT_EQ(Playermove::dangnhay, 0);
    ExpectNear(runner->boxscale->center, boxCentre);
    ExpectNear(runner->boxscale->size, boxSize);
    ExpectNear(runner->controller->center, {0, 1, 0});
    EXPECT_FLOAT_EQ(runner->controller->height, 2);
    Frames(10);
    EXPECT_NEAR(Position().y, 0, 0.03);  // standing on the floor again
}

TEST_F(RunnerTest, DownKeySlidesAgainDuringASlideAndTheShapeStillComesBack) {
    StartRunning();
    Key(KeyCode::DownArrow);
    Frames(3);
    Key(KeyCode::DownArrow);  // a key skips the "not sliding" condition of swipes
    ExpectNear(runner->boxscale->size, {1, 1.7f / 9, 1});
    TouchAndMove(kCentre, {0, -30});  // a swipe does not
    ExpectNear(runner->boxscale->size, {1, 1.7f / 9, 1});
    Frames(40);
    EXPECT_EQ(Playermove::slideplayer, "n");
    ExpectNear(runner->boxscale->size, {1, 1.7f, 1});
    ExpectNear(runner->boxscale->center, {0, 0.85f, 0});
    EXPECT_FLOAT_EQ(runner->controller->height, 2);
}

TEST_F(RunnerTest, SlideInTheAirDropsAtOnce) {
    StartRunning();
    Key(KeyCode::UpArrow);
    Frames(10);
    ASSERT_GT(Position().y, 1);
    Key(KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(runner->direction.y, -50);
    EXPECT_EQ(runner->slide, "y");
    Frames(8);
    EXPECT_TRUE(runner->controller->isGrounded());
}

TEST_F(RunnerTest, AtTheFinishTheRunnerStopsIdlesAndIgnoresInput) {
    StartRunning();
    finish::finishflag = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(runner->speed, 0);
    EXPECT_TRUE(Playing("IDE2"));
    EXPECT_FALSE(runner->audioscalenho->isPlaying());
    finish::finishflag = 2;  // the in-game state has taken the crossing in hand
    Frames(1);               // the last step's forward speed still moves it once
    const Vector3 stopped = Position();
    Key(KeyCode::LeftArrow);
    TouchAndMove(kCentre, {0, 40});
    Frames(30);
    EXPECT_EQ(runner->Lanechoice, 1);
    EXPECT_EQ(runner->jump, "n");
    ExpectNear(Position(), stopped, 1e-3f);

    runner->Winpose();
    Frames(1);
    EXPECT_TRUE(Playing("WIN"));
}

TEST_F(RunnerTest, SlideCutShortByTheFinishDoesNotGoBackToRunning) {
    // Stopped while sliding: the shape comes back when the slide ends, with no getting up.
    StartRunning();
    Key(KeyCode::DownArrow);
    double start = world.time().time;
    finish::finishflag = 1;
    Frames(1);
    finish::finishflag = 2;
    RunUntil(start, 0.28);
    EXPECT_EQ(Playermove::slideplayer, "n");
    EXPECT_FLOAT_EQ(runner->controller->height, 2);
    EXPECT_TRUE(Playing("IDE2"));

    // Stopped while getting up: the pose is left as it is.
    finish::finishflag = 0;
    runner->speed = 10;
    Key(KeyCode::DownArrow);
    start = world.time().time;
    RunUntil(start, 0.3);
    ASSERT_TRUE(Playing("Slide end"));
    finish::finishflag = 1;
    Frames(1);
    finish::finishflag = 2;
    RunUntil(start, 0.53);
    EXPECT_EQ(Playermove::slideplayer, "n");
    EXPECT_FLOAT_EQ(runner->controller->height, 2);
    EXPECT_EQ(runner->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

}  // namespace
