// Cost of the physics step on a level-sized track: 1,000 colliders along 2,000 units (ground segments,
// obstacles in the side lanes, coins and hazard triggers, a few of them animated by code, twenty rigid
// bodies spinning or moving) and one character controller run down the middle lane as the game's
// runner does. Prints the time per step and per Move, and the heap allocations per steady frame.
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vector3;

constexpr float kTrack = 2000;
constexpr int kGround = 40;
constexpr int kObstacles = 700;
constexpr int kTriggers = 240;
constexpr int kAnimated = 10;  // of the triggers
constexpr int kBodies = 20;
constexpr float kDt = engine::TimeState::kFixedDeltaTime;
constexpr int kWarmUp = 500;
constexpr int kFrames = 9000;  // with the warm-up, the whole track at 10 units a second

class EnterCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++count; }
    int count = 0;
};

// Built inactive and woken once set up, as a scene or template is loaded.
BoxCollider* Box(engine::World& world, Vector3 position, Vector3 size, bool trigger) {
    GameObject* o = world.CreateGameObject(trigger ? "Trigger" : "Solid");
    o->SetActive(false);
    o->transform()->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o->SetActive(true);
    return box;
}

float Lane(int i) {
    return 2.5f * static_cast<float>(i - 1);
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    engine::Random::InitState(1);
    engine::World world;
    auto& physics = world.Get<engine::PhysicsSystem>();

    const float segment = kTrack / kGround;
    for (int i = 0; i < kGround; ++i)
        Box(world, {0, -0.5f, (static_cast<float>(i) + 0.5f) * segment}, {10, 1, segment}, false);
    for (int i = 0; i < kObstacles; ++i) {
        // Side lanes and the verges; the middle lane stays open for the runner.
        const float x = i % 3 == 2 ? (i % 2 ? 5.0f : -5.0f) : Lane(i % 2 ? 0 : 2);
        Box(world, {x, 0.75f, engine::Random::Range(5.0f, kTrack)},
            {1.5f, 1.5f, engine::Random::Range(0.5f, 3.0f)}, false);
    }
    std::vector<BoxCollider*> animated;
    for (int i = 0; i < kTriggers; ++i) {
        const bool coin = i % 4 != 0;
        BoxCollider* t =
            Box(world,
                {Lane(engine::Random::Range(0, 3)), coin ? 1.0f : 0.75f, engine::Random::Range(5.0f, kTrack)},
                coin ? Vector3(0.8f, 0.8f, 0.8f) : Vector3(2, 1.5f, 1), true);
        if (static_cast<int>(animated.size()) < kAnimated && !coin) animated.push_back(t);
    }
    std::vector<engine::Rigidbody*> movers;
    for (int i = 0; i < kBodies; ++i) {
        // Spinning coins in any lane, solid hazards only beside the runner's.
        const float x = i % 2 == 0 ? Lane(i % 3) : Lane(i % 4 == 1 ? 0 : 2);
        BoxCollider* box = Box(world, {x, 1, 50.0f + 95.0f * static_cast<float>(i)}, {1, 1, 1}, i % 2 == 0);
        auto* body = box->gameObject()->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        if (i % 2 == 0) {
            body->angularVelocity = {0, engine::Mathf::PI, 0};  // a spinning coin
        } else {
            body->velocity = {0, 1, 0};  // a hazard going up and down
            movers.push_back(body);
        }
    }

    GameObject* player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0, 0.1f, 0});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    auto* enters = player->AddComponent<EnterCounter>();
    std::printf("%zu colliders over %.0f units, %d rigid bodies, one character controller\n",
                physics.colliderCount(), static_cast<double>(kTrack), kBodies);

    Vector3 velocity{0, 0, 10};
    std::vector<double> stepMicros, moveMicros;
    stepMicros.reserve(kFrames);
    moveMicros.reserve(kFrames);
    long long allocations = 0;
    for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
        const bool measured = frame >= kWarmUp;
        const long long allocationsBefore = bench::Allocations();
        // The level's scripts: hazards swing by code, moving bodies turn round now and then.
        const float phase = static_cast<float>(frame) * kDt;
        for (size_t i = 0; i < animated.size(); ++i) {
            Vector3 p = animated[i]->transform()->position();
            p.x = 2.5f * engine::Mathf::Sin(phase * 2 + static_cast<float>(i));
            animated[i]->transform()->SetPosition(p);
        }
        if (frame % 50 == 0)
            for (engine::Rigidbody* body : movers)
                body->velocity = -body->velocity;
        // The runner's move step: its own gravity in the motion.
        velocity.y = controller->isGrounded() ? -1.0f : velocity.y - 20.0f * kDt;
        const auto start = std::chrono::steady_clock::now();
        controller->Move(velocity * kDt);
        const auto moved = std::chrono::steady_clock::now();
        physics.FixedStep(kDt);
        const auto stepped = std::chrono::steady_clock::now();
        if (!measured) continue;
        allocations += bench::Allocations() - allocationsBefore;
        moveMicros.push_back(std::chrono::duration<double, std::micro>(moved - start).count());
        stepMicros.push_back(std::chrono::duration<double, std::micro>(stepped - moved).count());
    }
    const bench::Summary step = bench::Summarise(stepMicros);
    const bench::Summary move = bench::Summarise(moveMicros);
    std::printf("runner ended at z = %.1f, grounded %s, %d trigger contacts\n",
                static_cast<double>(player->transform()->position().z),
                controller->isGrounded() ? "yes" : "no", enters->count);
    std::printf("physics step:        median %6.2f us   p99 %6.2f us   mean %6.2f us   (goal < 50)\n",
                step.median, step.p99, step.mean);
    std::printf("CharacterController.Move: median %6.2f us   p99 %6.2f us   mean %6.2f us\n", move.median,
                move.p99, move.mean);
    std::printf("heap allocations: %lld in %d steady frames (goal 0)\n", allocations, kFrames);
    return 0;
}
