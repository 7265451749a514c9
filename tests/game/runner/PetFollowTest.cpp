// How a pet follows its runner: a new spot behind the runner about once a second, a glide to it at the
// pet's rate, the "Run" boolean while it has a way to go, and never a frame in front of the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/runner/PetFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;
using game::testing::PetTestBase;

class PetFollowTest : public PetTestBase {};

TEST_F(PetFollowTest, PicksASpotBehindTheRunnerAboutOnceASecond) {
    PetController* pet = MakePet("PET_1");
    ASSERT_NE(pet, nullptr);
    std::vector<int> picks;
    std::set<std::tuple<float, float>> spots;
    float counter = pet->offsetTimeCounter;
    for (int frame = 1; frame <= 10 * 60; ++frame) {
        Frames(1);
        if (pet->offsetTimeCounter > counter) {
            picks.push_back(frame);
            const Vector3 spot = pet->offsetLastPosition;
            EXPECT_FLOAT_EQ(spot.y, 0);
            EXPECT_NEAR(spot.magnitude(), 0.5f, 1e-5f) << "half of radiusBehindOwner";
            EXPECT_LE(Vector3::Dot(spot, runner->transform()->forward()), 1e-5f)
                << "in the half circle behind";
            spots.insert({spot.x, spot.z});
        }
        counter = pet->offsetTimeCounter;
    }
    ASSERT_GE(picks.size(), 9u);
    for (size_t i = 1; i < picks.size(); ++i) {
        const int frames = picks[i] - picks[i - 1];
        EXPECT_GE(frames, 59) << "pick " << i;
        EXPECT_LE(frames, 61) << "pick " << i;
    }
    EXPECT_GE(spots.size(), picks.size() - 1) << "the spots are drawn at random";
}

// The spots are the pet's own draws: a pet leaves the game's random sequence to the level, whose hazards
// that start during the run draw from it, so that a level plays the same with a pet as without one (a
// pet made every solver route fail from its level on).
TEST_F(PetFollowTest, ItsSpotsLeaveTheGamesRandomSequenceAlone) {
    PetController* pet = MakePet("PET_1");
    ASSERT_NE(pet, nullptr);
    engine::Random::InitState(11);
    const engine::RandomStream place = engine::Random::Snapshot();
    Frames(5 * 60);  // about five spots
    const int next = engine::Random::Range(0, 1 << 30);
    engine::Random::Restore(place);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);
}

TEST_F(PetFollowTest, GlidesToItsSpotAtItsRateAndTrotsOnlyOnTheWay) {
    PetController* pet = MakePet("PET_1");
    ASSERT_NE(pet, nullptr);
    EXPECT_FLOAT_EQ(pet->speedPet, 5);
    pet->offsetTimeCounter = 100;  // the spot holds
    const Vector3 spot = runner->transform()->position() + pet->offsetLastPosition;
    pet->transform()->SetPosition(spot + Vector3(1, 0, 0));
    Frames(1);
    // Two steps of 5/s × 1/60 s each in a frame.
    const float perFrame = (1 - 5.0f / 60) * (1 - 5.0f / 60);
    EXPECT_NEAR(Vector3::Distance(pet->transform()->position(), spot), perFrame, 1e-5f);
    EXPECT_TRUE(Running(*pet));
    Frames(29);
    EXPECT_NEAR(Vector3::Distance(pet->transform()->position(), spot), std::pow(perFrame, 30.0f), 1e-5f);

    pet->transform()->SetPosition(spot);
    Frames(1);
    EXPECT_FALSE(Running(*pet)) << "at its spot it stands";
}

// The pet stays behind through the lobby, the turn to run, lane changes, jumps and slides, whatever
// spots it draws.
class PetBehindTest : public PetTestBase, public ::testing::WithParamInterface<unsigned> {};

TEST_P(PetBehindTest, NeverStandsInFrontOfTheRunner) {
    engine::Random::InitState(GetParam());
    PetController* pet = MakePet("PET_1");
    ASSERT_NE(pet, nullptr);
    float worst = -1;
    for (int frame = 0; frame < 2 * 60; ++frame) {
        Frames(1);
        worst = std::max(worst, Ahead(*pet));
    }
    EXPECT_LE(worst, 1e-3f) << "in the lobby";
    EXPECT_EQ(pet->transform()->forward(), runner->transform()->forward()) << "it looks at the camera too";
    Play();
    const KeyCode keys[] = {KeyCode::LeftArrow,  KeyCode::UpArrow,   KeyCode::RightArrow,
                            KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::LeftArrow};
    int running = 0, frames = 0;
    for (int step = 0; step < 12; ++step) {
        Key(keys[step % 6]);
        for (int frame = 0; frame < 40; ++frame, ++frames) {
            Frames(1);
            worst = std::max(worst, Ahead(*pet));
            running += Running(*pet);
        }
    }
    EXPECT_LE(worst, 1e-3f) << "on the run";
    EXPECT_GT(Playermove::getz, 60) << "the runner ran";
    EXPECT_EQ(running, frames) << "a pet keeping up with a runner trots all the way";
    EXPECT_EQ(pet->transform()->forward(), runner->transform()->forward()) << "it looks down the track";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PetBehindTest, ::testing::Values(1u, 7u, 99u, 2024u));

}  // namespace
