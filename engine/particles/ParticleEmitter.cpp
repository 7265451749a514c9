/*
 * Simulates particles in a pool whose live entries fill the first run_.count slots, in no lasting
 * order. Play sizes the pool and fires the opening burst, so Emit adds nothing while the pool is
 * still empty. Each Update then ages and moves the live particles, spawns new ones while emission
 * lasts, and reports the end once emission is over and the last particle has died. Positions are
 * held in world or emitter space according to the space field, and WorldPosition hides the
 * difference.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// FNV-1a: a name's seed, the same in every run and on every machine.
std::uint32_t HashOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        // Without the cast, bytes above 127 would sign-extend where char is signed and give
        // another seed there.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// A unit vector at most `degrees` away from the unit vector `axis`, spread evenly over that cap.
Vector3 InCone(Vector3 axis, float degrees, RandomStream& random) {
    const float cosMax = std::cos(Mathf::Clamp(degrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Area on a sphere is proportional to the cosine's range, so the cosine is drawn evenly, not
    // the angle. At 180 degrees it runs from 1 to -1 and covers the whole sphere.
    const float cosTheta = Mathf::Lerp(1.0f, cosMax, random.value());
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.value() * kTwoPi;
    // Any two unit vectors square to the axis and to each other.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    // The helper switches for a near-vertical axis because the cross product of parallel vectors
    // is zero and could not be normalised.
    const Vector3 u = Vector3::Cross(axis, helper).normalized();
    const Vector3 v = Vector3::Cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

}  // namespace

void ParticleEmitter::Play() {
    // Seeding happens on the first Play only, so a replay continues the random sequence instead of
    // repeating it.
    if (!run_.seeded) {
        run_.random.Seed(seed != 0 ? static_cast<std::uint32_t>(seed) : HashOf(name()));
        run_.seeded = true;
    }
    const auto size = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxPool));
    if (run_.pool.size() != size) {
        run_.pool.resize(size);
        // Shrinking the pool discards the particles past its new end, so the count has to follow.
        run_.count = std::min(run_.count, static_cast<int>(size));
    }
    run_.elapsed = 0;
    run_.owed = 0;
    run_.emitting = true;
    run_.playing = true;
    Emit(burst);
}

// Live particles play out their lifetimes; Finish reports the end after the last one.
void ParticleEmitter::Stop() {
    run_.emitting = false;
}

void ParticleEmitter::Clear() {
    run_.count = 0;
}

// Spawns that find the pool full are dropped, not queued.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && run_.count < static_cast<int>(run_.pool.size()); ++i)
        Spawn();
}

void ParticleEmitter::Spawn() {
    Particle& p = run_.pool[static_cast<size_t>(run_.count++)];
    const Vector3 axis = direction.sqrMagnitude() > 0 ? direction.normalized() : Vector3::up();
    Vector3 velocity = InCone(axis, spread, run_.random) * run_.random.Range(speedMin, speedMax);
    // The cube root spreads particles evenly through the ball's volume: a draw of 0.125 lands at
    // half the radius, which encloses an eighth of the volume.
    Vector3 offset = InCone(Vector3::up(), 180, run_.random) * (radius * std::cbrt(run_.random.value()));
    // World particles take the emitter's pose once, at birth, so moving it later leaves them
    // behind.
    if (space == ParticleSpace::World) {
        const Quaternion turn = transform()->rotation();
        velocity = turn * velocity;
        offset = transform()->position() + turn * offset;
    }
    p.position = offset;
    p.velocity = velocity;
    p.age = 0;
    // The floor keeps the division by lifetime in SizeOf and ColorOf valid.
    p.lifetime = std::max(1e-3f, run_.random.Range(lifetimeMin, lifetimeMax));
}

void ParticleEmitter::Step(float dt) {
    // Gravity pulls down the world; in the emitter's space that is its inverse rotation of down.
    const Vector3 pull = space == ParticleSpace::World
                             ? Vector3{0, -gravity, 0}
                             : Quaternion::Inverse(transform()->rotation()) * Vector3{0, -gravity, 0};
    for (int i = 0; i < run_.count;) {
        Particle& p = run_.pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live one takes its slot: no gaps, no allocation.
            p = run_.pool[static_cast<size_t>(--run_.count)];
            // The index stays put so the particle just moved in is processed too: with three live
            // and slot 0 expiring, slot 2 moves to 0 and is handled next.
            continue;
        }
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!run_.emitting) return;
    // Particles born this frame start where the emitter is now and live from the next frame on.
    run_.owed += rate * dt;
    // Fractions carry over: a rate of 10 with dt 0.25 owes 2.5, spawns 2 and keeps 0.5, so the
    // next such frame spawns 3.
    const int due = static_cast<int>(run_.owed);
    run_.owed -= static_cast<float>(due);
    Emit(due);
    run_.elapsed += dt;
    if (run_.elapsed < duration) return;
    if (loop) {
        // The overshoot is kept so loops don't drift: 5.2 with a duration of 5 becomes 0.2. A
        // frame spanning several loops still fires one burst.
        run_.elapsed = duration > 0 ? std::fmod(run_.elapsed, duration) : 0;
        Emit(burst);
    } else {
        run_.emitting = false;
    }
}

void ParticleEmitter::Finish() {
    if (!run_.playing || run_.emitting || run_.count > 0) return;
    // Cleared before the callback so that a listener may call Play without its new run being
    // switched off here.
    run_.playing = false;
    run_.stopped.Invoke();
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    // An inactive effect shows nothing; it starts afresh when it plays again.
    run_.emitting = false;
    // With playing cleared, Finish does not run, so disabling never invokes stopped.
    run_.playing = false;
    run_.count = 0;
}

void ParticleEmitter::Update() {
    if (!run_.playing) return;
    Step(Time::deltaTime());
    Finish();
}

Vector3 ParticleEmitter::WorldPosition(const Particle& p) const {
    if (space == ParticleSpace::World) return p.position;
    return transform()->position() + transform()->rotation() * p.position;
}

// Step removes a particle once its age reaches its lifetime, so the ratio stays below 1 for live
// ones.
float ParticleEmitter::SizeOf(const Particle& p) const {
    return Mathf::Lerp(startSize, endSize, p.age / p.lifetime);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

void ParticleEmitter::BindFields(Fields<ParticleEmitter>& f) {
    using E = ParticleEmitter;
    // Each Range limits the Field named just before it.
    f.Field("playOnEnable", &E::playOnEnable)
        .Field("loop", &E::loop)
        .Field("duration", &E::duration)
        .Range(0, 3600)
        .Field("burst", &E::burst)
        .Range(0, kMaxPool)
        .Field("rate", &E::rate)
        .Range(0, 10000)
        .Field("lifetimeMin", &E::lifetimeMin)
        .Range(0, 600)
        .Field("lifetimeMax", &E::lifetimeMax)
        .Range(0, 600)
        .Field("speedMin", &E::speedMin)
        .Field("speedMax", &E::speedMax)
        .Field("direction", &E::direction)
        .Field("spread", &E::spread)
        .Range(0, 180)
        .Field("radius", &E::radius)
        .Range(0, 1000)
        .Field("startSize", &E::startSize)
        .Field("endSize", &E::endSize)
        .Field("startColor", &E::startColor)
        .Field("endColor", &E::endColor)
        .Field("gravity", &E::gravity)
        .Field("space", &E::space)
        .Field("blend", &E::blend)
        .Field("maxParticles", &E::maxParticles)
        .Range(0, kMaxPool)
        .Field("seed", &E::seed)
        .Method("Play", &E::Play)
        .Method("Stop", &E::Stop);
}

void RegisterParticleComponents() {
    ComponentType::Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace engine
