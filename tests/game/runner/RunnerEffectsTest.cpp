// The runner's effects: dust while it runs on the ground, a puff where it dies, confetti where it
// finishes, each a copy of the effect template that retires itself.
#include <gtest/gtest.h>

#include "engine/particles/ParticleEmitter.h"
#include "game/runner/RunnerEffects.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "tests/game/runner/RunnerFixture.h"

namespace game::testing {
namespace {

// Takes the runner through standing, running, jumping, dying and finishing, and checks which
// effects play. The dust is one emitter held by RunnerEffects that starts and stops emitting,
// while the puff and the confetti are templates whose live copies Shown looks up. The tests set
// the static touch and finish flags or raise the outcome event themselves, so no hazard or finish
// line is needed.
class RunnerEffectsTest : public RunnerTest {
protected:
    RunnerEffects* effects() const { return body->GetComponent<RunnerEffects>(); }
    engine::ParticleEmitter* Dust() const { return effects()->dust.get(); }
    // The live copy of an effect template.
    engine::ParticleEmitter* Shown(const engine::Ref<engine::GameObject>& effect) const {
        // A copy carries its template's name, so the template itself has to be ruled out or it
        // could be taken for the copy.
        for (engine::ParticleEmitter* e : world.FindObjectsOfType<engine::ParticleEmitter>())
            if (e->gameObject() != effect.get() && e->gameObject()->name() == effect->name() &&
                e->gameObject()->activeInHierarchy())
                return e;
        return nullptr;
    }
};

TEST_F(RunnerEffectsTest, DustRisesOnlyWhileTheRunnerRunsOnTheGround) {
    ASSERT_NE(Dust(), nullptr);
    driver->playing = false;
    Frames(10);
    EXPECT_FALSE(Dust()->isEmitting()) << "standing in the lobby";
    driver->playing = true;
    StartRunning();
    EXPECT_TRUE(Dust()->isEmitting());
    EXPECT_GT(Dust()->particleCount(), 0);
    Key(engine::KeyCode::UpArrow);
    // Key has already run one frame, so the dust is checked six frames after the press; the 60
    // that follow give the runner a second to land.
    Frames(5);
    EXPECT_FALSE(Dust()->isEmitting()) << "in the air";
    Frames(60);
    EXPECT_TRUE(Dust()->isEmitting()) << "landed";
    finish::finishflag = 1;
    Frames(2);
    EXPECT_FALSE(Dust()->isEmitting());
}

TEST_F(RunnerEffectsTest, APuffWhereItDiesAndConfettiWhereItFinishes) {
    StartRunning();
    touch::flagtouch = 1;
    touch::reason = "fire";
    Frames(1);
    ASSERT_EQ(Playermove::gameflag, 0);
    // The death registers in the frame before; the puff is looked for one frame later.
    Frames(1);
    engine::ParticleEmitter* puff = Shown(effects()->puff);
    ASSERT_NE(puff, nullptr);
    EXPECT_GT(puff->particleCount(), 0);
    EXPECT_LT((puff->transform()->position() - body->transform()->position()).magnitude(), 0.5f);
    EXPECT_FALSE(Dust()->isEmitting());
    // The raw pointer must not be used once the copy is destroyed, so a Ref is kept to tell when
    // it has gone.
    const engine::Ref<engine::GameObject> shown = puff->gameObject();
    Frames(60);
    EXPECT_FALSE(shown) << "retired when its particles are gone";

    EXPECT_EQ(Shown(effects()->confetti), nullptr);
    // No frame runs between the event and the checks, so the copy has to appear, with particles,
    // during the call itself.
    Playermove::onOutcome.Invoke(RunnerOutcome::Finish, {}, {});
    engine::ParticleEmitter* confetti = Shown(effects()->confetti);
    ASSERT_NE(confetti, nullptr);
    EXPECT_GT(confetti->particleCount(), 0);
}

}  // namespace
}  // namespace game::testing
