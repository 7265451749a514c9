// Cost of the physics step on a level-sized track as the game's levels move: 1,000 colliders along 2,000
// units, a quarter of them moved by code every frame as the game's hazards are (walls rising in the side
// lanes, blades sliding across the lanes, hammers swinging on a pivot: kinematic bodies), a hundred rigid
// bodies (coins spinning, hazards going up and down) and one character controller run down the middle
// lane as the game's runner is. Level20 as loaded has 214 colliders over 720 units, 160 bodies, and 146
// of its colliders move in a frame; this track is a longer level with the same kind of motion.
//
// Goals. A 60 fps headless frame has 10 us for the whole game (the game's frame goal), and physics may
// take about a third of it: 3 us per step (a 0.02 s step falls in 5 of 6 frames). What a step must
// handle is the part of a level that is awake near the runner: the 135 units the fog lets one see ahead
// and a little behind, 150 units of this track or 75 of its colliders. That is 40 ns per collider, so
// 40 us for this whole track awake. The runner's Move runs once a frame in its Update: goal 1 us.
// Prints the time per step and per Move, and the heap allocations in steady frames (goal 0).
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
using engine::Random;
using engine::Transform;
using engine::Vector3;
using engine::Mathf::Sin;

constexpr float kTrack = 2000;
constexpr int kGround = 40;
constexpr int kObstacles = 400;
constexpr int kPickUps = 210;
constexpr int kSliders = 100, kWalls = 75, kHammers = 75;  // 250 moved by code
constexpr int kSpinners = 60, kLifts = 40;                 // 100 rigid bodies
constexpr float kDt = engine::TimeState::kFixedDeltaTime;
constexpr int kWarmUp = 500;
constexpr int kFrames = 9000;                    // with the warm-up, the whole track at 10 units a second
constexpr double kStepGoal = 40, kMoveGoal = 1;  // us, as the comment above works them out
constexpr int kAwakeColliders = 75;

class EnterCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++count; }
    int count = 0;
};

float Lane(int i) {
    return 2.5f * static_cast<float>(i - 1);
}
float SideLane() {
    return Random::Range(0, 2) ? Lane(0) : Lane(2);
}
float AnyZ() {
    return Random::Range(5.0f, kTrack);
}

// Built inactive and woken once set up, as a scene or template is loaded.
GameObject* Solid(engine::World& world, Vector3 position, Vector3 size, bool trigger,
                  Transform* parent = nullptr) {
    GameObject* o = world.CreateGameObject(trigger ? "Trigger" : "Solid");
    o->SetActive(false);
    if (parent) o->transform()->SetParent(parent, false);
    o->transform()->SetLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o->SetActive(true);
    return o;
}

engine::Rigidbody* Body(GameObject* o, bool kinematic) {
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = kinematic;
    return body;
}

// What the level's scripts move every frame, and how.
struct Scripted {
    std::vector<Transform*> sliders, walls, pivots;

    void Move(float time) {
        for (size_t i = 0; i < sliders.size(); ++i) {
            Vector3 p = sliders[i]->position();
            p.x = 3 * Sin(time * 2 + static_cast<float>(i));
            sliders[i]->SetPosition(p);
        }
        for (size_t i = 0; i < walls.size(); ++i) {
            Vector3 p = walls[i]->position();
            p.y = 1 + Sin(time * 1.5f + static_cast<float>(i));
            walls[i]->SetPosition(p);
        }
        for (size_t i = 0; i < pivots.size(); ++i)
            pivots[i]->SetLocalEulerAngles({0, 0, 60 * Sin(time * 2.5f + static_cast<float>(i))});
    }
};

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    Random::InitState(1);
    engine::World world;
    auto& physics = world.Get<engine::PhysicsSystem>();

    const float segment = kTrack / kGround;
    for (int i = 0; i < kGround; ++i)
        Solid(world, {0, -0.5f, (static_cast<float>(i) + 0.5f) * segment}, {10, 1, segment}, false);
    for (int i = 0; i < kObstacles; ++i) {
        // Side lanes and the verges; the middle lane stays open for the runner.
        const float x = i % 3 == 2 ? (i % 2 ? 5.0f : -5.0f) : SideLane();
        Solid(world, {x, 0.75f, AnyZ()}, {1.5f, 1.5f, Random::Range(0.5f, 3.0f)}, false);
    }
    for (int i = 0; i < kPickUps; ++i)
        Solid(world, {Lane(Random::Range(0, 3)), 1, AnyZ()}, {0.8f, 0.8f, 0.8f}, true);

    Scripted scripted;
    for (int i = 0; i < kSliders; ++i) {
        GameObject* blade = Solid(world, {0, 0.5f, AnyZ()}, {1.5f, 0.4f, 0.4f}, true);
        Body(blade, true);
        scripted.sliders.push_back(blade->transform());
    }
    for (int i = 0; i < kWalls; ++i) {
        GameObject* wall = Solid(world, {SideLane(), 0, AnyZ()}, {2, 2, 0.5f}, false);
        Body(wall, true);
        scripted.walls.push_back(wall->transform());
    }
    for (int i = 0; i < kHammers; ++i) {
        // The head hangs under a pivot that the script swings: the collider moves with its parent.
        GameObject* pivot = world.CreateGameObject("Pivot");
        pivot->transform()->SetPosition({SideLane(), 4, AnyZ()});
        Body(pivot, true);
        Solid(world, {0, -3, 0}, {1, 1, 1}, true, pivot->transform());
        scripted.pivots.push_back(pivot->transform());
    }

    std::vector<engine::Rigidbody*> lifts;
    for (int i = 0; i < kSpinners; ++i)
        Body(Solid(world, {Lane(Random::Range(0, 3)), 1, AnyZ()}, {1, 1, 1}, true), false)
            ->angularVelocity = {0, engine::Mathf::PI, 0};
    for (int i = 0; i < kLifts; ++i) {
        engine::Rigidbody* body = Body(Solid(world, {SideLane(), 1, AnyZ()}, {1, 1, 1}, false), false);
        body->velocity = {0, 1, 0};
        lifts.push_back(body);
    }

    GameObject* player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0, 0.1f, 0});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    auto* enters = player->AddComponent<EnterCounter>();
    std::printf(
        "%zu colliders over %.0f units: %d moved by code every frame, %d rigid bodies, one character "
        "controller\n",
        physics.colliderCount(), static_cast<double>(kTrack), kSliders + kWalls + kHammers,
        kSpinners + kLifts);

    Vector3 velocity{0, 0, 10};
    std::vector<double> stepMicros, moveMicros;
    stepMicros.reserve(kFrames);
    moveMicros.reserve(kFrames);
    long long allocations = 0;
    for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
        const bool measured = frame >= kWarmUp;
        const long long allocationsBefore = bench::Allocations();
        scripted.Move(static_cast<float>(frame) * kDt);
        if (frame % 50 == 0)
            for (engine::Rigidbody* body : lifts)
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
    const double perCollider = step.median * 1000 / static_cast<double>(physics.colliderCount());
    std::printf("runner ended at z = %.1f, grounded %s, %d trigger contacts\n",
                static_cast<double>(player->transform()->position().z),
                controller->isGrounded() ? "yes" : "no", enters->count);
    std::printf("physics step:             median %6.2f us   p99 %6.2f us   mean %6.2f us   (goal <= %.0f)\n",
                step.median, step.p99, step.mean, kStepGoal);
    std::printf("  per collider %.1f ns: the %d colliders of a level's awake part in %.2f us (goal <= 3)\n",
                perCollider, kAwakeColliders, perCollider * kAwakeColliders / 1000);
    std::printf("CharacterController.Move: median %6.2f us   p99 %6.2f us   mean %6.2f us   (goal <= %.0f)\n",
                move.median, move.p99, move.mean, kMoveGoal);
    std::printf("heap allocations: %lld in %d steady frames (goal 0)\n", allocations, kFrames);
    return 0;
}
