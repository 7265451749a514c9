// Rigid bodies in the physics step: gravity, velocity and spin applied, kinematic and frozen axes left
// alone, resting on solid colliders, and the colliders they carry meeting triggers.
#include <gtest/gtest.h>

#include <utility>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* Body(Vector3 position) {
        GameObject* o = world.CreateGameObject("Body");
        o->transform()->SetPosition(position);
        return o->AddComponent<Rigidbody>();
    }
    static constexpr float kStep = TimeState::kFixedDeltaTime;
};

TEST_F(RigidbodyTest, SpinTurnsTheObjectAboutTheWorldAxis) {
    Rigidbody* body = Body({});
    body->useGravity = false;
    body->angularVelocity = {0, Mathf::PI, 0};
    Steps(25);
    EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::Euler(0, 90, 0), 1e-4f));
    Steps(25);
    EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::Euler(0, 180, 0), 1e-4f));
    // About the world axis, whatever the object's own tilt.
    body->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    body->angularVelocity = {0, 0, Mathf::PI / 2};
    Steps(50);
    EXPECT_TRUE(SameRotation(body->transform()->rotation(),
                             Quaternion::Euler(0, 0, 90) * Quaternion::Euler(90, 0, 0), 1e-4f));
    // And under a turned parent, which keeps its own rotation.
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetRotation(Quaternion::Euler(30, 0, 60));
    body->transform()->SetParent(parent->transform());
    body->transform()->SetRotation(Quaternion::identity());
    body->angularVelocity = {0, Mathf::PI, 0};
    Steps(25);
    EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::Euler(0, 90, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(parent->transform()->rotation(), Quaternion::Euler(30, 0, 60), 1e-4f));
}

// A spin above the limit is cut to it, direction kept, and stays cut.
TEST_F(RigidbodyTest, SpinIsClampedToTheMaximum) {
    Rigidbody* body = Body({});
    body->useGravity = false;
    body->maxAngularVelocity = Mathf::PI;
    body->angularVelocity = {0, 45, 0};
    Steps(25);
    EXPECT_TRUE(Near(body->angularVelocity, Vector3(0, Mathf::PI, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::Euler(0, 90, 0), 1e-4f));
    // A new limit alone cuts the spin from the next step.
    body->maxAngularVelocity = Mathf::PI / 2;
    Steps(25);
    EXPECT_TRUE(Near(body->angularVelocity, Vector3(0, Mathf::PI / 2, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::Euler(0, 135, 0), 1e-4f));
}

TEST_F(RigidbodyTest, GravityGivesVelocityGTimesT) {
    for (Vector3 g : {Vector3(0, -9.81f, 0), Vector3(0, -2, 1)}) {
        SCOPED_TRACE(g.z);
        physics().gravity = g;
        Rigidbody* body = Body({0, 100, 0});
        int done = 0;
        for (int n : {10, 40}) {
            Steps(n - std::exchange(done, n));
            EXPECT_TRUE(Near(body->velocity, g * (kStep * static_cast<float>(n)), 1e-4f));
            // Velocity first, then position: the semi-implicit step moves by g dt^2 n (n + 1) / 2.
            const float reach = kStep * kStep * static_cast<float>(n * (n + 1)) / 2;
            EXPECT_TRUE(Near(body->transform()->position(), Vector3(0, 100, 0) + g * reach, 1e-3f));
        }
        Destroy(body->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, KinematicAndFrozenBodiesStayPut) {
    struct Case {
        const char* what;
        bool kinematic;
        RigidbodyConstraints constraints;
    };
    const Case cases[] = {
        {"kinematic", true, RigidbodyConstraints::None},
        {"all frozen", false, RigidbodyConstraints::FreezeAll},
        {"axis by axis", false,
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
             RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* body = Body({1, 2, 3});
        body->isKinematic = c.kinematic;
        body->constraints = c.constraints;
        body->velocity = {4, 5, 6};
        body->angularVelocity = {1, 2, 3};
        Steps(20);
        EXPECT_EQ(body->transform()->position(), Vector3(1, 2, 3));
        EXPECT_TRUE(SameRotation(body->transform()->rotation(), Quaternion::identity()));
        Destroy(body->gameObject());
        Steps(1);
    }
    // One frozen axis leaves the others moving.
    Rigidbody* body = Body({});
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezePositionY;
    body->velocity = {1, 1, 1};
    Steps(50);
    EXPECT_TRUE(Near(body->transform()->position(), Vector3(1, 0, 1), 1e-4f));
}

TEST_F(RigidbodyTest, FallsOntoASolidAndStops) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* body = crate->gameObject()->AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_NEAR(crate->bounds().min.y, 0, 0.01f);
    EXPECT_EQ(body->velocity.y, 0);
    // Sliding along the ground it rests on is free.
    body->velocity = {0, 0, 5};
    Steps(50);
    EXPECT_NEAR(crate->transform()->position().z, 5, 1e-3f);
    EXPECT_NEAR(crate->bounds().min.y, 0, 0.01f);
}

TEST_F(RigidbodyTest, CarriedCollidersMeetTriggers) {
    Trigger("Gate", {0, 0, 10});
    BoxCollider* ball = Box("Ball", {0, 0, 0}, {1, 1, 1});
    Rigidbody* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, 10};
    Steps(40);  // to z = 8: its front at 8.5 has not reached the gate's near face at 9
    EXPECT_TRUE(TakeEntries().empty());
    Steps(5);
    EXPECT_EQ(TakeEntries(), (std::vector<std::string>{"Gate<Ball", "Ball<Gate"}));
}

}  // namespace
}  // namespace engine
