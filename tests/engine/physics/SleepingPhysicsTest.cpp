// Sleeping colliders are out of the physics as disabled ones are; sleeping bodies keep moving.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

TEST_F(PhysicsTest, ASleepingColliderLeavesItsContactsAndEntersAgainOnWaking) {
    BoxCollider* zone = Trigger("Zone", {0, 0, 0});
    Box("Crate", {0, 0, 0.5f}, {1, 1, 1});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (std::vector<std::string>{"Zone<Crate", "Crate<Zone"}));

    zone->gameObject()->SetSleeping(true);
    EXPECT_EQ(physics().colliderCount(), 1u);
    Steps(2);
    EXPECT_TRUE(TakeEntries().empty());
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->name(), "Crate");
    // A collider enabled while asleep stays out until it wakes.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    EXPECT_EQ(physics().colliderCount(), 1u);

    zone->gameObject()->SetSleeping(false);
    Steps(1);
    EXPECT_EQ(TakeEntries(), (std::vector<std::string>{"Zone<Crate", "Crate<Zone"}));
}

TEST_F(PhysicsTest, ASleepingBodyKeepsTurningAndMovingUnblocked) {
    BoxCollider* wall = Box("Wall", {0, 0, 2}, {4, 4, 1});
    BoxCollider* mover = Box("Mover", {0, 0, 0}, {1, 1, 1});
    auto* body = mover->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, 5};
    body->angularVelocity = {0, 1, 0};
    BoxCollider* twin = Box("Twin", {10, 0, 0}, {1, 1, 1});
    auto* twinBody = twin->gameObject()->AddComponent<Rigidbody>();
    twinBody->useGravity = false;
    twinBody->angularVelocity = {0, 1, 0};
    (void)wall;

    mover->gameObject()->SetSleeping(true);
    Steps(50);
    // Through the wall, as nothing blocks what is out of the physics, and turned as far as its twin.
    EXPECT_NEAR(mover->transform()->position().z, 5, 1e-3);
    EXPECT_EQ(mover->transform()->rotation(), twin->transform()->rotation());
}

}  // namespace
}  // namespace engine
