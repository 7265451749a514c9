// The fire boxes: the hard boxes' class-wide ground flag and their flames' bursts, the easy flame's
// spread, the sliding box and its lower parts, the sounds under the sound switch, and the three templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/track/FireBoxes.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/volumesouce.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class FireBoxesTest : public game::testing::TrackTest {
protected:
    // A hard box as the template nests it (fire box / rig / box / flame), without its slam animation,
    // so the test moves the box itself.
    struct HardBox {
        GameObject* root;
        GameObject* box;
        GameObject* flame;
        engine::AudioSource* sound;
    };
    HardBox MakeHardBox(float z, float placedHeight = 3) {
        HardBox h{};
        h.root = world.CreateGameObject("FireBoxHard");
        h.root->transform()->SetPosition({0, 0, z});
        GameObject* rig = world.CreateGameObject("Rig");
        rig->transform()->SetParent(h.root->transform(), false);
        h.box = world.CreateGameObject("Box");
        h.box->transform()->SetParent(rig->transform(), false);
        h.box->transform()->SetLocalPosition({0, placedHeight, 0});
        h.box->AddComponent<boxfirehard>();
        h.flame = world.CreateGameObject("Flame");
        h.flame->transform()->SetParent(h.box->transform(), false);
        h.flame->transform()->SetLocalPosition({0, -0.45f, 0});
        h.sound = h.flame->AddComponent<engine::AudioSource>();
        h.sound->playOnAwake = false;
        h.sound->clip = engine::Assets::Find<engine::AudioClip>("fire_burst");
        h.flame->AddComponent<firescale1>();
        return h;
    }
    static void SetHeight(GameObject* o, float y) {
        Vector3 p = o->transform()->position();
        p.y = y;
        o->transform()->SetPosition(p);
    }
    static bool Loose(const HardBox& h) { return h.flame->transform()->parent() == nullptr; }
};

TEST_F(FireBoxesTest, AHardBoxPlacedAtThreeIsDownFrom2Point4WhateverHeightItStartsFrom) {
    GameObject* box = world.CreateGameObject("Box");
    box->transform()->SetPosition({1.5f, 3, 40});
    box->AddComponent<boxfirehard>();
    Frames(1);
    EXPECT_EQ(box->transform()->position(), (Vector3{0, 2.5f, 40})) << "it starts above the middle lane";
    EXPECT_EQ(boxfirehard::chamdat, 0);
    struct Case {
        float y;
        int flag;
    };
    for (const Case c : {Case{5, 0}, {2.41f, 0}, {2.4f, 1}, {1, 1}}) {
        boxfirehard::chamdat = 0;
        SetHeight(box, c.y);
        Frames(1);
        EXPECT_EQ(boxfirehard::chamdat, c.flag) << c.y;
    }
    // The same box placed at 4 counts from 3.4.
    GameObject* high = world.CreateGameObject("High");
    high->transform()->SetPosition({0, 4, 80});
    high->AddComponent<boxfirehard>();
    Frames(1);
    boxfirehard::chamdat = 0;
    SetHeight(box, 5);
    SetHeight(high, 3.4f);
    Frames(1);
    EXPECT_EQ(boxfirehard::chamdat, 1);
}

TEST_F(FireBoxesTest, OneLowHardBoxBurstsTheFlamesOfBoth) {
    MakeRunner({0, 0, 45});
    Playermove::runffect = 1;
    const HardBox low = MakeHardBox(50), high = MakeHardBox(100);
    Frames(1);
    EXPECT_FALSE(Loose(low) || Loose(high));
    SetHeight(low.box, 1.5f);
    Frames(1);
    for (const HardBox& h : {low, high}) {
        EXPECT_TRUE(Loose(h)) << h.root->transform()->position().z;
        EXPECT_TRUE(h.sound->isPlaying());
    }
    EXPECT_FLOAT_EQ(low.sound->volume, 1);      // 5 from the fire box
    EXPECT_FLOAT_EQ(high.sound->volume, 0.1f);  // 55 from it
}

TEST_F(FireBoxesTest, ASingleLowFrameBurstsForHalfASecondThenTheFlameJumpsToTheBox) {
    const HardBox h = MakeHardBox(50);
    Frames(1);
    const float flameZ = h.flame->transform()->position().z;
    SetHeight(h.box, 1.5f);
    Frames(1);
    const double burst = Now();
    // Up again and aside at once; the loose flame stays where it broke loose.
    h.box->transform()->SetPosition({1, 4, 50.5f});
    const Vector3 brokeLooseAt = h.flame->transform()->position();
    EXPECT_TRUE(Loose(h));
    EXPECT_TRUE(h.sound->isPlaying());
    FramesUntil(burst + 0.48);
    EXPECT_EQ(boxfirehard::chamdat, 1);
    EXPECT_TRUE(h.sound->isPlaying());
    EXPECT_EQ(h.flame->transform()->position(), brokeLooseAt);
    FramesUntil(burst + 0.51);
    EXPECT_EQ(boxfirehard::chamdat, 0);
    EXPECT_FALSE(h.sound->isPlaying());
    EXPECT_EQ(h.flame->transform()->position(), (Vector3{1, 4, flameZ})) << "the box's x and y, its own z";
    EXPECT_TRUE(Loose(h)) << "never attached again";

    // The bursts that started while the flag stayed up end one by one, each stopping the sound; the
    // next burst after them plays it again.
    FramesUntil(burst + 1.1);
    SetHeight(h.box, 1.5f);
    Frames(1);
    EXPECT_TRUE(h.sound->isPlaying());
}

TEST_F(FireBoxesTest, WithTheSoundOffTheBoxesAreSilentButTheFlameStillBursts) {
    MakeRunner({0, 0, 48});
    Playermove::runffect = 1;
    volumesouce::volumesound = -1;
    const HardBox h = MakeHardBox(50);
    GameObject* easy = Spawn("Track/FireBoxEasy", {0, 0, 50});
    auto* roar = easy->transform()->Find("Box")->gameObject()->GetComponent<engine::AudioSource>();
    Frames(1);
    SetHeight(h.box, 1.5f);
    Frames(1);
    EXPECT_TRUE(Loose(h));
    EXPECT_TRUE(h.sound->isPlaying());
    EXPECT_EQ(h.sound->volume, 0);
    EXPECT_EQ(roar->volume, 0);
    volumesouce::volumesound = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(h.sound->volume, 1);
    EXPECT_FLOAT_EQ(roar->volume, 1);
}

TEST_F(FireBoxesTest, TheEasyFlameSpreadsAndComesBackUnderItsBoxWhenTheFlagIsUp) {
    GameObject* fire = Spawn("Track/FireBoxEasy", {2, 0, 30});
    engine::Transform* box = fire->transform()->Find("Box");
    engine::Transform* flame = box->Find("Flame");
    Frames(1);
    EXPECT_EQ(fire->transform()->position().x, 0);
    EXPECT_TRUE(box->gameObject()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        "Move(Easy)"));
    Frames(60);
    EXPECT_EQ(flame->parent(), box) << "no easy box raises the flag";
    boxfire::chamdat = 1;
    Frames(1);
    const double spread = Now();
    EXPECT_EQ(flame->parent(), nullptr);
    EXPECT_LT((flame->localScale() - Vector3{6, 0.1f, 6}).magnitude(), 1e-4f);
    FramesUntil(spread + 0.51);
    EXPECT_EQ(boxfire::chamdat, 0);
    EXPECT_EQ(flame->parent(), box);
    EXPECT_LT((flame->localScale() - Vector3{2, 0.1f, 2}).magnitude(), 1e-4f);
    EXPECT_NEAR(flame->position().x, box->position().x, 1e-4);
    EXPECT_NEAR(flame->position().y, box->position().y, 1e-4);
}

TEST_F(FireBoxesTest, EveryLowerPartFollowsTheUpperBoxMadeLast) {
    GameObject* first = Spawn("Track/FireBoxSliding", {0, 0, 40});
    GameObject* last = Spawn("Track/FireBoxSliding", {0, 0, 90});
    engine::Transform* upper = last->transform()->Find("Upper");
    engine::Transform* lowers[] = {first->transform()->Find("Lower"), last->transform()->Find("Lower")};
    Frames(1);
    EXPECT_EQ(upper->position(), (Vector3{0, 5, 90}));
    // Away from the middle at 2 a second, then from end to end at 5 with a hold at each.
    FramesUntil(0.5);
    EXPECT_NEAR(upper->position().x, 1, 0.1f);
    float least = 0, most = 0;
    while (Now() < 6) {
        Frames(1);
        least = std::min(least, upper->position().x);
        most = std::max(most, upper->position().x);
        for (engine::Transform* lower : lowers) {
            EXPECT_EQ(lower->position().x, upper->position().x);
            EXPECT_EQ(lower->position().y, 2.5f);
        }
    }
    // The holds that started at one end run out while it travels, so it sails on past the other end
    // before it stops: a little over a unit.
    EXPECT_LT(least, -2);
    EXPECT_GT(most, 2);
    EXPECT_GT(least, -3.5f);
    EXPECT_LT(most, 3.5f);
}

TEST_F(FireBoxesTest, TheHardTemplateSlamsAndItsFlameBurstsWithTheBox) {
    MakeRunner({-2.5f, 0, 60});
    Playermove::runffect = 1;
    GameObject* fire = Spawn("Track/FireBoxHard", {0, 0, 60});
    engine::Transform* box = fire->transform()->Find("Rig/Box");
    engine::Transform* flame = box->Find("Flame");
    auto* jet = flame->gameObject()->GetComponent<engine::ParticleEmitter>();
    Frames(1);
    const engine::AnimatorStateInfo state =
        box->gameObject()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Move(Hard)2") || state.IsName("HammerMove(Hard)"));
    float lowest = 10;
    for (int i = 0; i < 3 * 60 && flame->parent(); ++i) {
        Frames(1);
        lowest = std::min(lowest, box->position().y);
    }
    EXPECT_EQ(flame->parent(), nullptr) << "the slam brought the box down";
    EXPECT_LE(lowest, 2.4f);
    EXPECT_GT(jet->particleCount(), 0) << "the flame burns";
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

}  // namespace
