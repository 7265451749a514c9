// The runner's template and its animation controller: the parts the code expects, and a pose per state.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/runner/RunnerFixture.h"

namespace {

using engine::Vector3;
using game::testing::RunnerTest;

// Checks the runner's template and its animation controller against what the runner's code relies
// on. The fixture instantiates the template, and one frame passes before the fetched parts, their
// starting values and the tuning numbers are read. The second test plays the states by name and
// compares the limb transforms they produce. Both end by requiring a log without warnings.
TEST_F(RunnerTest, TemplateHasThePartsTheRunnerFetches) {
    Frames(1);
    EXPECT_EQ(body->tag(), "Player");
    ASSERT_TRUE(runner->controller);
    EXPECT_FLOAT_EQ(runner->controller->height, 2);
    // With a height of 2, a centre at y 1 puts the collider's foot at 1 - 2/2 = 0, level with the
    // runner's origin.
    EXPECT_EQ(runner->controller->center, Vector3(0, 1, 0));
    ASSERT_TRUE(runner->boxscale);
    // Two fields, one collider: a change made through either shows in the other.
    EXPECT_EQ(runner->boxscale.get(), runner->scalestock.get());
    EXPECT_TRUE(runner->boxscale->isTrigger);
    ASSERT_TRUE(runner->audioscalenho);
    EXPECT_TRUE(runner->audioscalenho->clip);
    EXPECT_TRUE(runner->audioscalenho->loop);
    EXPECT_FALSE(runner->audioscalenho->isPlaying());  // silent until the game starts
    ASSERT_TRUE(runner->animator);
    EXPECT_NE(runner->animator->controller(), nullptr);
    EXPECT_EQ(runner->characterclone.get(), body->transform()->Find("Body")->gameObject());
    EXPECT_EQ(runner->characterstock.get(), body->transform()->Find("BodyFlat")->gameObject());
    EXPECT_TRUE(runner->characterclone->activeSelf());
    EXPECT_FALSE(runner->characterstock->activeSelf());
    EXPECT_FLOAT_EQ(runner->speed, 10);
    EXPECT_FLOAT_EQ(runner->gravity, -35);
    EXPECT_FLOAT_EQ(runner->jumper, 15);
    EXPECT_FLOAT_EQ(runner->lanedis, 2.5f);
    EXPECT_FLOAT_EQ(runner->swipeRange, 10);
    EXPECT_FALSE(ProblemsLogged());
}

// Every state the runner plays exists and shows a pose of its own, told apart from every other state.
TEST_F(RunnerTest, EveryStateShowsItsOwnPose) {
    // With the driver paused the runner's move step does not run, so it cannot play another state
    // over the one being sampled.
    driver->playing = false;
    Frames(1);
    const char* states[] = {"IDE2",      "RUN", "Jump",  "Slide", "Slide end", "JUMP_RIGHT",
                            "JUMP_LEFT", "WIN", "front", "dead1", "Stop"};
    const char* limbs[] = {"Body", "Body/ArmL", "Body/ArmR", "Body/LegL", "Body/LegR"};
    std::vector<std::vector<float>> poses;
    for (const char* state : states) {
        runner->animator->Play(state, 0, 0);
        Frames(9);  // 0.15 s in: every clip has left its first key
        // Without this check a state that failed to start would record the previous state's pose
        // under its own name.
        EXPECT_TRUE(Playing(state)) << state;
        std::vector<float> pose;
        for (const char* limb : limbs) {
            const engine::Transform* t = body->transform()->Find(limb);
            const Vector3 p = t->localPosition(), r = t->localEulerAngles();
            // Six numbers per limb and five limbs give 30 values per pose, in the same order for
            // each state so that they compare index by index.
            pose.insert(pose.end(), {p.x, p.y, p.z, r.x, r.y, r.z});
        }
        // Each pose is held against all the earlier ones, so the eleven states are compared in 55
        // pairs.
        for (size_t i = 0; i < poses.size(); ++i) {
            float difference = 0;
            for (size_t k = 0; k < pose.size(); ++k)
                difference = std::max(difference, std::abs(pose[k] - poses[i][k]));
            // One value that differs by more than 1 is enough, whether a degree of rotation or a
            // unit of position.
            EXPECT_GT(difference, 1.0f) << state << " looks like " << states[i];
        }
        poses.push_back(pose);
    }
    EXPECT_FALSE(ProblemsLogged());
}

}  // namespace
