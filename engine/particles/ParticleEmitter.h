// A small particle system: an emitter component that sends out camera-facing particles in bursts (at the
// start of each cycle) and continuously (a rate per second), each with a lifetime, a start speed within a
// cone, a size and colour that run from start to end over its life, and gravity. Particles live in the
// world (left behind as the emitter moves) or in the emitter's own space (carried along, its position and
// rotation, not its scale). A fixed pool of `maxParticles`: room for the default size is made with the
// emitter, so that a first play within it makes nothing mid-frame; a larger pool is made when it plays. Its
// draws come from a generator of its own, seeded by `seed` (or by its object's name), so a run replays
// identically and effects never move the game's own random sequence. Runs in game time.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSpace { World, Local };
constexpr auto EnumNames(ParticleSpace) {
    return std::array{std::pair{ParticleSpace::World, "World"}, std::pair{ParticleSpace::Local, "Local"}};
}

// How a particle's colour meets what lies behind it.
enum class ParticleBlend { Alpha, Additive };
constexpr auto EnumNames(ParticleBlend) {
    return std::array{std::pair{ParticleBlend::Alpha, "Alpha"},
                      std::pair{ParticleBlend::Additive, "Additive"}};
}

struct Particle {
    Vector3 position;  // in the emitter's space (see `space`)
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter final : public Component {
public:
    // Largest pool scene data may ask for.
    static constexpr int kMaxPool = 4096;
    // The pool an emitter has room for from its creation on.
    static constexpr int kDefaultPool = 64;

    bool playOnEnable = true;
    bool loop = false;
    float duration = 1;                      // seconds of one emission cycle
    int burst = 0;                           // particles sent at the start of each cycle
    float rate = 0;                          // particles per second through the cycle
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 1;        // units per second
    Vector3 direction{0, 1, 0};              // in the emitter's rotation
    float spread = 0;                        // degrees from `direction`, 180 for every way
    float radius = 0;                        // particles start within this distance of the emitter
    float startSize = 0.2f, endSize = 0.2f;  // world units across
    Color startColor = Color::white(), endColor{1, 1, 1, 0};
    float gravity = 0;  // units per second squared, down the world's y
    ParticleSpace space = ParticleSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    int maxParticles = kDefaultPool;
    int seed = 0;  // 0: from the object's name

    // Told once when an emitter that played is done: a non-looping one after its cycle, or any one after
    // Stop(), at the moment its last particle dies.
    Event<>& stopped() { return run_.stopped; }

    // Starts a cycle from its beginning (its burst at once); live particles live on.
    void Play();
    // Sends no more particles; those alive run out their lives.
    void Stop();
    // Removes every live particle; a playing emitter goes on sending.
    void Clear();
    // Sends `count` particles now, within the pool's room.
    void Emit(int count);

    bool isEmitting() const { return run_.emitting; }
    // Sending, or with particles alive.
    bool isPlaying() const { return run_.playing; }
    int particleCount() const { return run_.count; }
    const Particle& particle(int index) const { return run_.pool[static_cast<size_t>(index)]; }
    // A live particle's place in the world, size and colour now.
    Vector3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void BindFields(Fields<ParticleEmitter>& f);

private:
    void Spawn();
    void Step(float dt);
    void Finish();

    // What a run holds; a copy (of a template) starts with none of it, and without the listeners.
    struct Run {
        Run() { pool.reserve(kDefaultPool); }
        Run(const Run& /*other*/) : Run() {}
        Run& operator=(const Run&) = delete;

        std::vector<Particle> pool;  // the first `count` are alive
        int count = 0;
        float elapsed = 0;  // into the cycle
        float owed = 0;     // the fraction of a particle the rate has accrued
        bool emitting = false;
        bool playing = false;
        bool seeded = false;
        RandomStream random;
        Event<> stopped;
    };
    Run run_;
};

// Registers ParticleEmitter for scene data. Safe to call more than once.
void RegisterParticleComponents();

}  // namespace engine
