// An effect retires itself when its particles have stopped: back to its pool to be shown again, or
// destroyed when it came from none.
#include <gtest/gtest.h>

#include "engine/particles/ParticleEmitter.h"
#include "game/track/AutoDestructorFX.h"
#include "game/track/SimplePool.h"
#include "game/track/TrackTestSupport.h"

namespace {

using engine::GameObject;

class AutoDestructorFXTest : public game::testing::TrackTest {
protected:
    // An inactive effect: a burst that lives 0.5 s.
    GameObject* Effect() {
        GameObject* o = world.CreateGameObject("Puff");
        o->SetActive(false);
        auto* e = o->AddComponent<engine::ParticleEmitter>();
        e->burst = 4;
        e->lifetimeMin = e->lifetimeMax = 0.5f;
        e->duration = 0.1f;
        o->AddComponent<AutoDestructorFX>();
        return o;
    }
};

TEST_F(AutoDestructorFXTest, APooledEffectGoesBackToItsPoolWhenItsParticlesStop) {
    GameObject* effect = Effect();
    GameObject* copy = SimplePool::Spawn(effect, {0, 1, 5}, engine::Quaternion::identity(), true);
    Frames(27);  // 0.45 s
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(effect), 0);
    Frames(6);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(effect), 1);

    // Shown again, the same copy plays and retires again.
    EXPECT_EQ(SimplePool::Spawn(effect, {0, 1, 9}, engine::Quaternion::identity(), true), copy);
    EXPECT_EQ(copy->GetComponent<engine::ParticleEmitter>()->particleCount(), 4);
    Frames(33);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(effect), 1);
}

TEST_F(AutoDestructorFXTest, AnEffectFromNoPoolIsDestroyedAndOneWithoutParticlesIsReported) {
    engine::Ref<GameObject> effect = Effect();
    effect->SetActive(true);
    Frames(33);
    EXPECT_FALSE(effect) << "gone";

    GameObject* bare = world.CreateGameObject("Bare");
    bare->AddComponent<AutoDestructorFX>();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "AutoDestructorFX on 'Bare' has no ParticleEmitter on its object; it is never retired");
}

}  // namespace
