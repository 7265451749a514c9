// The character controller as the runner drives it: forward at a set speed each frame, its own gravity
// added to the motion, over ground boxes, walls, ledges and bars.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

// Moves its controller each frame like the game's runner: -1 down while grounded, else falling faster.
class Runner : public Component {
public:
    Vector3 velocity{0, 0, 10};
    float gravity = -20;

    struct Frame {
        Vector3 position;
        bool grounded;
        CollisionFlags flags;
    };
    std::vector<Frame> frames;

    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        if (controller->isGrounded())
            velocity.y = -1;
        else
            velocity.y += gravity * Time::deltaTime();
        const CollisionFlags flags = controller->Move(velocity * Time::deltaTime());
        frames.push_back({transform()->position(), controller->isGrounded(), flags});
    }
    const Frame& last() const { return frames.back(); }
};

class CharacterControllerTest : public PhysicsTest {
protected:
    // The controller's box spans y 0..2 above its object, like the game's runner.
    Runner* MakeRunner(Vector3 position, Vector3 velocity = {0, 0, 10}) {
        GameObject* o = world.CreateGameObject("Player");
        o->transform()->SetPosition(position);
        controller = o->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        auto* runner = o->AddComponent<Runner>();
        runner->velocity = velocity;
        return runner;
    }
    // A solid box given by its corners.
    BoxCollider* Solid(const std::string& name, Vector3 min, Vector3 max) {
        return Box(name, (min + max) * 0.5f, max - min);
    }

    CharacterController* controller = nullptr;
    static constexpr double kFrame = 1.0 / 60;
};

TEST_F(CharacterControllerTest, RunsAlongTheGroundOverASeamThenFallsOffItsEnd) {
    Solid("Ground1", {-4, -1, 0}, {4, 0, 20});
    Solid("Ground2", {-4, -1, 20}, {4, 0, 40});
    Runner* runner = MakeRunner({0, 0.5f, 2});
    Frames(200, kFrame);  // to z = 2 + 200 / 6 = 35.3, past the seam at 20
    for (size_t i = 30; i < runner->frames.size(); ++i) {
        const Runner::Frame& f = runner->frames[i];
        ASSERT_TRUE(f.grounded) << "frame " << i;
        ASSERT_FALSE(HasFlag(f.flags, CollisionFlags::Sides)) << "frame " << i;
        ASSERT_NEAR(f.position.y, controller->skinWidth, 1e-4f) << "frame " << i;
        ASSERT_NEAR(f.position.z - runner->frames[i - 1].position.z, 10 * kFrame, 1e-4) << "frame " << i;
    }
    Frames(40, kFrame);  // the box leaves the ground at z = 40.5
    const size_t off = runner->frames.size() - 10;
    EXPECT_GT(runner->frames[off].position.z, 40.5f);
    for (size_t i = off; i < runner->frames.size(); ++i) {
        EXPECT_FALSE(runner->frames[i].grounded) << "frame " << i;
        EXPECT_LT(runner->frames[i].position.y, runner->frames[i - 1].position.y) << "frame " << i;
    }
    EXPECT_LT(runner->last().position.y, -0.2f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfPassingThrough) {
    Solid("Ground", {-10, -1, 0}, {10, 0, 100});
    Solid("Wall", {1.5f, 0, 0}, {2.5f, 3, 100});
    Runner* runner = MakeRunner({0, 0, 2}, {5, 0, 10});  // heading into the wall at an angle
    Frames(60, kFrame);
    const float wallSide = 1.5f - controller->radius - controller->skinWidth;
    for (const Runner::Frame& f : runner->frames)
        ASSERT_LE(f.position.x, wallSide + 1e-4f);
    EXPECT_NEAR(runner->last().position.x, wallSide, 1e-4f);
    EXPECT_TRUE(HasFlag(runner->last().flags, CollisionFlags::Sides));
    EXPECT_TRUE(runner->last().grounded);
    EXPECT_NEAR(runner->last().position.z, 2 + 60 * 10 * kFrame, 1e-3);  // the run along it lost nothing
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToItsStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.29f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.ledge);
        BoxCollider* ground = Solid("Ground", {-4, -1, 0}, {4, 0, 40});
        BoxCollider* ledge = Solid("Ledge", {-4, 0, 10}, {4, c.ledge, 40});
        Runner* runner = MakeRunner({0, 0.5f, 2});
        Frames(90, kFrame);  // to z = 17 if nothing stops it
        if (c.climbs) {
            EXPECT_GT(runner->last().position.z, 16.0f);
            EXPECT_NEAR(runner->last().position.y, c.ledge + controller->skinWidth, 1e-3f);
            EXPECT_TRUE(runner->last().grounded);
        } else {
            EXPECT_NEAR(runner->last().position.z, 10 - controller->radius - controller->skinWidth, 1e-3f);
            EXPECT_TRUE(HasFlag(runner->last().flags, CollisionFlags::Sides));
        }
        for (GameObject* o : {ground->gameObject(), ledge->gameObject(), controller->gameObject()})
            Destroy(o);
        Frames(1, kFrame);
    }
}

TEST_F(CharacterControllerTest, JumpIntoACeilingStopsBelowIt) {
    Solid("Ground", {-4, -1, -4}, {4, 0, 4});
    Solid("Ceiling", {-4, 2.5f, -4}, {4, 3, 4});
    MakeRunner({0, 0, 0}, {});
    const CollisionFlags flags = controller->Move({0, 3, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(controller->bounds().max.y, 2.5f - controller->skinWidth, 1e-4f);
}

// The step lift may be cut short by a ceiling close overhead; that is not a hit above.
TEST_F(CharacterControllerTest, RunningUnderALowCeilingIsNoHitAbove) {
    Solid("Ground", {-4, -1, 0}, {4, 0, 100});
    Solid("Roof", {-4, 2.1f, 10}, {4, 3, 100});
    Runner* runner = MakeRunner({0, 0, 2});
    Frames(90, kFrame);
    EXPECT_GT(runner->last().position.z, 16.0f);
    for (size_t i = 30; i < runner->frames.size(); ++i)
        ASSERT_EQ(runner->frames[i].flags, CollisionFlags::Below) << "frame " << i;
}

// The runner's slide: a low, short controller gets under a bar that stops a standing one, and the full
// height comes back on the next Move without sinking into the ground.
TEST_F(CharacterControllerTest, HeightChangeTakesEffectOnTheNextMove) {
    Solid("Ground", {-4, -1, 0}, {4, 0, 100});
    Solid("Bar", {-4, 1.2f, 10}, {4, 3, 11});
    Runner* runner = MakeRunner({0, 0, 2});
    Frames(60, kFrame);
    EXPECT_NEAR(runner->last().position.z, 10 - controller->radius - controller->skinWidth, 1e-3f);
    EXPECT_TRUE(HasFlag(runner->last().flags, CollisionFlags::Sides));

    controller->height = 0.75f;
    controller->center = {0, 0.4f, 0};
    EXPECT_NEAR(controller->bounds().max.y - runner->last().position.y, 0.775f, 1e-4f);
    Frames(30, kFrame);
    EXPECT_GT(runner->last().position.z, 13.0f);
    EXPECT_TRUE(runner->last().grounded);

    for (Vector3 velocity : {Vector3(0, 0, 10), Vector3(0, 0, 0)}) {  // running on, and standing still
        SCOPED_TRACE(velocity.z);
        controller->height = 0.75f;
        controller->center = {0, 0.4f, 0};
        Frames(10, kFrame);
        runner->velocity = velocity;
        controller->height = 2;
        controller->center = {0, 1, 0};
        Frames(1, kFrame);
        EXPECT_NEAR(controller->bounds().min.y, controller->skinWidth, 1e-4f);
        EXPECT_NEAR(controller->bounds().max.y, 2 + controller->skinWidth, 1e-4f);
        EXPECT_TRUE(runner->last().grounded);
    }
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndItsOwnColliders) {
    Solid("Ground", {-4, -1, 0}, {4, 0, 100});
    Trigger("Gate", {0, 1, 10}, {8, 2, 1});
    Runner* runner = MakeRunner({0, 0, 2});
    auto* own = runner->gameObject()->AddComponent<BoxCollider>();  // the game's runner has one
    own->center = {0, 1, 0.8f};  // reaching ahead of the controller: it would block if not its own
    Frames(60, kFrame);
    EXPECT_NEAR(runner->last().position.z, 12, 1e-2f);
    // Neither blocked, and both entered the gate: it heard once of each of the runner's colliders.
    EXPECT_EQ(TakeEntries(), (std::vector<std::string>{"Gate<Player", "Gate<Player"}));
}

TEST_F(CharacterControllerTest, BodiesDoNotPushIt) {
    Solid("Ground", {-4, -1, 0}, {4, 0, 100});
    Runner* runner = MakeRunner({0, 0, 10}, {});
    BoxCollider* crate = Box("Crate", {0, 1, 14}, {1, 1, 1});
    auto* body = crate->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, -10};
    Frames(60, kFrame);
    EXPECT_NEAR(runner->last().position.z, 10, 1e-4f);
    EXPECT_NEAR(crate->bounds().min.z, controller->bounds().max.z, 0.01f);  // it stopped at the runner
    EXPECT_EQ(body->velocity.z, 0);
}

TEST_F(CharacterControllerTest, InactiveControllerDoesNotMove) {
    MakeRunner({0, 0, 0}, {});
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({0, 0, 5}), CollisionFlags::None);
    EXPECT_EQ(controller->transform()->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(log.Contains("Move called on the inactive CharacterController of 'Player'"));
}

}  // namespace
}  // namespace engine
