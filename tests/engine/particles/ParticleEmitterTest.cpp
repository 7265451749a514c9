// The particle emitter driven frame by frame: bursts and rates, lifetimes, gravity, the two spaces, the
// pool's cap, the stopped event, and the same particles from the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// Frames(n) advances the world by n sixtieths of a second, so the frame counts below convert
// directly into emitter time.
class ParticleEmitterTest : public testing::WorldTest {
protected:
    // An emitter that plays when its object becomes active, with the settings `set` gives it.
    template <class Set>
    ParticleEmitter* Emitter(Set set, Vector3 at = {}, const char* name = "Emitter") {
        GameObject* o = world.CreateGameObject(name);
        // The object is inactive while the component is added and set up. Otherwise the emitter
        // could start with its default settings, before `set` and the position are applied.
        o->SetActive(false);
        o->transform()->SetPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        set(*e);
        o->SetActive(true);
        return e;
    }

    // World positions in pool order, so comparing two results checks both the count and each
    // particle in turn.
    static std::vector<Vector3> Positions(const ParticleEmitter& e) {
        std::vector<Vector3> out;
        for (int i = 0; i < e.particleCount(); ++i)
            out.push_back(e.WorldPosition(e.particle(i)));
        return out;
    }
};

TEST_F(ParticleEmitterTest, ABurstLivesItsLifetimeThenTellsStoppedOnce) {
    int stops = 0;
    // Emission ends after 0.1 s but the particles live 0.5 s, so the stopped event has to wait for
    // the last particle and not for the end of the cycle.
    ParticleEmitter* e = Emitter([](ParticleEmitter& p) {
        p.burst = 12;
        p.duration = 0.1f;
        p.lifetimeMin = p.lifetimeMax = 0.5f;
    });
    e->stopped().Add([&] { ++stops; });
    EXPECT_EQ(e->particleCount(), 12) << "the burst goes out as the emitter plays";
    Frames(29);  // 0.483 s
    EXPECT_EQ(e->particleCount(), 12);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(stops, 0);
    Frames(2);  // 0.517 s
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(stops, 1);
    Frames(30);
    EXPECT_EQ(stops, 1) << "told once";

    e->Play();  // a second play is told again
    Frames(31);
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleEmitterTest, RateSendsParticlesThroughTheCycleAndLoopsUntilStopped) {
    int stops = 0;
    // The lifetime of 10 s and the cap of 200 keep deaths and the pool limit out of the count
    // below.
    ParticleEmitter* e = Emitter([](ParticleEmitter& p) {
        p.loop = true;
        p.duration = 0.5f;
        p.burst = 3;
        p.rate = 30;
        p.lifetimeMin = p.lifetimeMax = 10;
        p.maxParticles = 200;
    });
    e->stopped().Add([&] { ++stops; });
    Frames(45);
    // 3 at the start and 3 more at the second cycle, and 30 a second by the rate.
    EXPECT_NEAR(e->particleCount(), 3 * 2 + 30 * 0.75, 1);
    e->Stop();
    const int left = e->particleCount();
    Frames(60);
    EXPECT_EQ(e->particleCount(), left) << "a stopped emitter sends no more";
    EXPECT_EQ(stops, 0) << "its particles still live";
    // The newest particle was sent just before the stop, so 1 s and then 10 s more is enough for
    // all of them to die.
    Frames(10 * 60);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleEmitterTest, ThePoolCapsTheLiveParticles) {
    // The burst alone exceeds the cap and the rate adds another 10 a frame. Nothing dies within
    // the half second tested, so the count must hold at exactly 8.
    ParticleEmitter* e = Emitter([](ParticleEmitter& p) {
        p.loop = true;
        p.burst = 20;
        p.rate = 600;
        p.lifetimeMin = p.lifetimeMax = 5;
        p.maxParticles = 8;
    });
    EXPECT_EQ(e->particleCount(), 8);
    Frames(30);
    EXPECT_EQ(e->particleCount(), 8);
}

TEST_F(ParticleEmitterTest, GravityPullsAndSizeAndColourRunOverLife) {
    // With no starting speed, the motion comes from gravity alone.
    ParticleEmitter* e = Emitter(
        [](ParticleEmitter& p) {
            p.burst = 1;
            p.speedMin = p.speedMax = 0;
            p.gravity = 10;
            p.lifetimeMin = p.lifetimeMax = 2;
            p.startSize = 1;
            p.endSize = 0;
            p.startColor = Color(1, 0, 0, 1);
            p.endColor = Color(0, 0, 1, 0);
        },
        {0, 5, 0});
    // One second is half of the two-second life, so size and each changing colour channel should
    // be midway between start and end.
    Frames(60);
    const Particle& p = e->particle(0);
    // Fallen about g t^2 / 2 after one second, stepped once a frame.
    EXPECT_NEAR(e->WorldPosition(p).y, 5 - 0.5f * 10, 0.1f);
    EXPECT_NEAR(p.velocity.y, -10, 1e-3);
    EXPECT_NEAR(e->SizeOf(p), 0.5f, 1e-3);
    const Color c = e->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.b, 0.5f, 1e-3);
    EXPECT_NEAR(c.a, 0.5f, 1e-3);
}

TEST_F(ParticleEmitterTest, WorldParticlesStayBehindAndLocalOnesGoAlong) {
    // Builds settings that differ only in the space, so any difference between the two emitters
    // comes from that.
    const auto still = [](ParticleSpace space) {
        return [space](ParticleEmitter& p) {
            p.burst = 1;
            p.speedMin = p.speedMax = 0;
            p.lifetimeMin = p.lifetimeMax = 5;
            p.space = space;
        };
    };
    ParticleEmitter* world_ = Emitter(still(ParticleSpace::World), {1, 0, 0});
    ParticleEmitter* local = Emitter(still(ParticleSpace::Local), {1, 0, 0});
    // The bursts have already gone out at (1, 0, 0), so this moves the emitters under particles
    // that are alive. The local particle sits at its emitter's origin, so the turn doesn't shift
    // it and only the move shows.
    for (ParticleEmitter* e : {world_, local}) {
        e->transform()->SetPosition({1, 0, 10});
        e->transform()->SetEulerAngles({0, 90, 0});
    }
    Frames(1);
    EXPECT_EQ(world_->WorldPosition(world_->particle(0)), (Vector3{1, 0, 0}));
    EXPECT_EQ(local->WorldPosition(local->particle(0)), (Vector3{1, 0, 10}));
}

TEST_F(ParticleEmitterTest, SameSeedSameParticlesAndTheGamesDrawsUntouched) {
    const auto spray = [](int seed) {
        return [seed](ParticleEmitter& p) {
            p.burst = 10;
            p.spread = 180;
            p.speedMin = 1;
            p.speedMax = 4;
            p.radius = 0.5f;
            p.lifetimeMin = 1;
            p.lifetimeMax = 2;
            p.seed = seed;
        };
    };
    // Records the first draw after seeding with 3, then seeds again. If any emitter below took a
    // number from this generator, the final draw would differ.
    Random::InitState(3);
    const float expected = Random::value();
    Random::InitState(3);
    ParticleEmitter* a = Emitter(spray(7), {}, "A");
    ParticleEmitter* b = Emitter(spray(7), {}, "B");
    ParticleEmitter* c = Emitter(spray(8), {}, "C");
    // Without a seed, the name decides: the same name, the same particles.
    ParticleEmitter* named1 = Emitter(spray(0), {}, "Puff");
    ParticleEmitter* named2 = Emitter(spray(0), {}, "Puff");
    Frames(20);
    EXPECT_EQ(Positions(*a), Positions(*b));
    // Another seed has to change at least one particle; it needn't change them all.
    EXPECT_NE(Positions(*a), Positions(*c));
    EXPECT_EQ(Positions(*named1), Positions(*named2));
    EXPECT_NE(Positions(*named1), Positions(*a));
    EXPECT_EQ(Random::value(), expected) << "the particles drew from a generator of their own";
}

TEST_F(ParticleEmitterTest, DeactivatingClearsItAndACopyStartsAfresh) {
    ParticleEmitter* e = Emitter([](ParticleEmitter& p) {
        p.burst = 5;
        p.lifetimeMin = p.lifetimeMax = 3;
    });
    int stops = 0;
    e->stopped().Add([&] { ++stops; });
    // The source is already playing with 5 live particles. The copy takes over its settings but
    // not its particles, or the count below would not be 5.
    GameObject* copy = world.Instantiate(*e->gameObject());
    auto* twin = copy->GetComponent<ParticleEmitter>();
    EXPECT_EQ(twin->burst, 5);
    EXPECT_EQ(twin->particleCount(), 5) << "a copy plays its own burst";
    // Deactivating drops the particles at once, without the stopped event that follows a natural
    // end.
    e->gameObject()->SetActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    // Four seconds outlast the copy's 3 s particles, so a listener carried over to the copy would
    // have been called by now.
    Frames(4 * 60);
    EXPECT_EQ(stops, 0) << "the copy's stop is its own, and a cleared emitter is not told";
}

}  // namespace
}  // namespace engine
