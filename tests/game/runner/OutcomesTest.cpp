// What happens to the runner: stars, hits and death poses, revive and its protection, the running sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/track/Starplayer.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "game/track/volumesouce.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using engine::Vector3;
using game::testing::RunnerTest;

// What any hazard's contact leaves for the runner's next move step.
void Hit(const char* trap) {
    touch::flagtouch = 1;
    touch::reason = trap;
}
// What the enemies (`jumpshell`, `touchandjump`) write on contact with a runner that is not sliding.
void EnemyContact() {
    touch::flagtouch = 1;
}

// The runner among `touch` hazards.
class HazardTest : public RunnerTest {
protected:
    // A `touch` hazard across the track, `ahead` units in front of the runner.
    void PlaceHazard(const char* trap, float ahead) {
        engine::GameObject* hazard = world.CreateGameObject(std::string("Hazard ") + trap);
        hazard->transform()->SetPosition(Vector3(0, 0, Position().z + ahead));
        auto* box = hazard->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 1, 0};
        box->size = {8, 2, 0.5f};
        hazard->AddComponent<touch>()->trap = trap;
    }
    // Frames until the runner has died, at most `seconds`.
    void RunUntilDead(double seconds) {
        const double from = world.time().time;
        while (Playermove::gameflag == 1 && world.time().time - from < seconds)
            Frames(1);
    }
};

TEST_F(RunnerTest, StarsCountToThreeThenGiveCoinsAndEachOneAddsSpeed) {
    StartRunning();
    const int expectedStars[] = {1, 2, 3, 3, 3};
    const int expectedCoins[] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        Starplayer::starcheck = 1;
        Frames(1);
        EXPECT_EQ(Starplayer::starcheck, 0);
        EXPECT_EQ(Playermove::starplayer, expectedStars[i]) << "star " << i + 1;
        EXPECT_EQ(Playermove::coinplayer, expectedCoins[i]) << "star " << i + 1;
        EXPECT_FLOAT_EQ(runner->speed, 10.0f + 10.0f * static_cast<float>(i + 1));
    }
}

TEST_F(RunnerTest, FirstStarOnAResizedRunnerOnlyRestoresItsSize) {
    StartRunning();
    body->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    Starplayer::starcheck = 1;
    Frames(1);
    EXPECT_EQ(Playermove::starplayer, 0);
    EXPECT_EQ(body->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(runner->speed, 20);
    Starplayer::starcheck = 1;
    Frames(1);
    EXPECT_EQ(Playermove::starplayer, 1);

    // Once counting has begun the size no longer matters, and the count goes on from earlier levels.
    Playermove::starplayer = 2;
    body->transform()->SetLocalScale(Vector3(2, 2, 2));
    Starplayer::starcheck = 1;
    Frames(1);
    EXPECT_EQ(Playermove::starplayer, 3);
    EXPECT_EQ(body->transform()->localScale(), Vector3(2, 2, 2));
}

struct DeathCase {
    const char* name;
    std::optional<std::string> reason;
    const char* pose;  // nullptr: the flattened body instead of an animation
};

class DeathTest : public RunnerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, HitKillsInTheNextMoveStepWithThePoseOfItsCause) {
    const DeathCase& c = GetParam();
    StartRunning();
    Playermove::live = 1;
    touch::flagtouch = 1;
    touch::reason = c.reason;
    // Nothing happens outside the move step.
    driver->playing = false;
    Frames(2);
    EXPECT_EQ(Playermove::gameflag, 1);

    driver->playing = true;
    const Vector3 before = Position();
    Frames(1);
    EXPECT_EQ(Playermove::gameflag, 0);
    EXPECT_EQ(Playermove::runffect, 0);
    EXPECT_EQ(Playermove::live, 0);
    EXPECT_EQ(touch::flagtouch, 3);
    EXPECT_FLOAT_EQ(runner->speed, 0);
    EXPECT_FALSE(runner->audioscalenho->isPlaying());
    EXPECT_NEAR(Position().y, before.y + 0.3f, 0.02);
    EXPECT_EQ(Playermove::tranget.get(), body->transform());
    if (c.pose) {
        EXPECT_TRUE(Playing(c.pose));
        EXPECT_TRUE(runner->characterclone->activeSelf());
        EXPECT_FALSE(runner->characterstock->activeSelf());
    } else {
        EXPECT_FALSE(runner->characterclone->activeSelf());
        EXPECT_TRUE(runner->characterstock->activeSelf());
    }

    // Dead, it stays where it fell, whatever the player does.
    const Vector3 fallen = Position();
    input().KeyDown(engine::KeyCode::LeftArrow);
    Frames(30);
    EXPECT_EQ(runner->Lanechoice, 1);
    EXPECT_EQ(Position(), fallen);
}

INSTANTIATE_TEST_SUITE_P(Runner, DeathTest,
                         ::testing::Values(DeathCase{"Hammer", "hammer", "front"},
                                           DeathCase{"Wall", "wall", "dead1"},
                                           DeathCase{"Roller", "roller", nullptr},
                                           DeathCase{"OtherTrap", "spike", "Stop"},
                                           DeathCase{"NoReason", std::nullopt, "Stop"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HazardTest, ReviveProtectsFromTouchHazardsForTwoSeconds) {
    StartRunning();
    Starplayer::starcheck = 1;
    Frames(1);
    ASSERT_FLOAT_EQ(runner->speed, 20);
    PlaceHazard("roller", 3);
    RunUntilDead(1);
    ASSERT_EQ(Playermove::gameflag, 0);
    EXPECT_FALSE(runner->characterclone->activeSelf());

    runner->Reviveplayer();  // not granted: nothing
    EXPECT_EQ(Playermove::gameflag, 0);

    Playermove::live = 1;
    runner->Reviveplayer();
    const double revived = world.time().time;
    EXPECT_EQ(Playermove::gameflag, 1);
    EXPECT_EQ(Playermove::runffect, 1);
    EXPECT_EQ(Playermove::live, 0);
    EXPECT_FLOAT_EQ(runner->speed, 10);  // the start speed, without the star's
    EXPECT_EQ(touch::flagtouch, 3);
    EXPECT_TRUE(runner->characterclone->activeSelf());
    EXPECT_FALSE(runner->characterstock->activeSelf());

    const float wall = Position().z + 8;  // reached within the two seconds
    PlaceHazard("wall", 8);
    PlaceHazard("hammer", 30);  // reached after them
    while (world.time().time - revived < 1.95) {
        Frames(1);
        ASSERT_EQ(Playermove::gameflag, 1) << "killed after " << world.time().time - revived << " s";
    }
    ASSERT_GT(Position().z, wall + 1);
    RunUntil(revived, 2.02);
    EXPECT_EQ(touch::flagtouch, 0);
    RunUntilDead(2);
    EXPECT_EQ(Playermove::gameflag, 0);
    EXPECT_EQ(touch::reason, "hammer");
    EXPECT_TRUE(Playing("front"));
}

TEST_F(HazardTest, EnemiesKillARunnerThatIsStillProtectedAndTheNextReviveProtectsAfresh) {
    StartRunning();
    Hit("hammer");
    Frames(1);
    Playermove::live = 1;
    runner->Reviveplayer();
    const double first = world.time().time;
    RunUntil(first, 1.5);
    ASSERT_EQ(touch::flagtouch, 3);
    EnemyContact();
    Frames(1);
    EXPECT_EQ(Playermove::gameflag, 0);
    EXPECT_EQ(touch::flagtouch, 3);
    EXPECT_TRUE(Playing("front"));  // the cause left from the last touch hazard

    Playermove::live = 1;
    runner->Reviveplayer();
    const double second = world.time().time;
    PlaceHazard("wall", 12);  // reached once the first revive's two seconds are over
    while (world.time().time - second < 1.95) {
        Frames(1);
        ASSERT_EQ(Playermove::gameflag, 1) << "killed " << world.time().time - second << " s after";
    }
}

TEST_F(RunnerTest, RunningSoundFollowsTheEffectSwitchAndStaysOffAfterDeath) {
    StartRunning();
    auto& sound = *runner->audioscalenho;
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(Playermove::daplay, 0);
    EXPECT_FLOAT_EQ(sound.volume, 0.7f);

    volumesouce::volumesound = -1;
    Frames(1);
    EXPECT_FLOAT_EQ(sound.volume, 0);
    runner->batvolume();
    EXPECT_FALSE(sound.isPlaying());
    volumesouce::volumesound = 1;
    runner->batvolume();
    EXPECT_TRUE(sound.isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(sound.volume, 0.7f);
    runner->tatvolume();
    EXPECT_FALSE(sound.isPlaying());

    runner->batvolume();
    Hit("spike");
    Frames(1);
    runner->batvolume();
    EXPECT_FALSE(sound.isPlaying());
}

}  // namespace

namespace {

TEST_F(HazardTest, WatchersHearTheDeathWithItsCauseTheReviveAndTheFinishOnce) {
    std::vector<std::string> heard;
    Playermove::onOutcome.Add([&](RunnerOutcome outcome, std::string_view word, std::string_view by) {
        const char* names[] = {"death", "finish", "revive"};
        heard.push_back(std::string(names[static_cast<int>(outcome)]) + " '" + std::string(word) + "' by '" +
                        std::string(by) + "'");
    });
    StartRunning();
    PlaceHazard("spike", 3);
    RunUntilDead(1);
    Frames(5);               // dead: nothing more to tell
    runner->Reviveplayer();  // not granted: no revive
    Playermove::live = 1;
    runner->Reviveplayer();
    finish::finishflag = 1;
    Frames(1);
    finish::finishflag = 2;  // as the in-game state marks it handled
    Frames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"death 'spike' by 'Hazard spike'", "revive '' by ''",
                                               "finish '' by ''"}));
}

}  // namespace
