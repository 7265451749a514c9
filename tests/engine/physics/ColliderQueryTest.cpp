// What colliders report and what can be asked of them: world bounds under rotation, scale and parents,
// raycasts, and the physics types' fields in scene data.
#include <gtest/gtest.h>

#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

// Each case composes an optional parent pose with the box's own local pose and compares world
// bounds. The second traces as follows: a quarter turn about y swings the forward offset of 1 onto
// +x, and the box's 4-long side with it, so x runs from 1 - 2 = -1 to 1 + 2 = 3 while z keeps a
// half width of 1 around 10.
TEST_F(PhysicsTest, BoundsFollowTheTransformChain) {
    struct Pose {
        // The scale defaults to 1 on each axis, not 0, so a case that lists only a position still
        // gets a box of full size.
        Vector3 position{}, euler{}, scale{1, 1, 1};
    };
    struct Case {
        const char* what;
        Pose parent, own;
        Bounds expected;
    };
    // A box of size (2, 1, 4) centred 1 ahead of its object.
    const Case cases[] = {
        {"plain", {}, {{0, 0, 10}}, {{-1, -0.5f, 9}, {1, 0.5f, 13}}},
        {"turned a quarter about y", {}, {{0, 0, 10}, {0, 90, 0}}, {{-1, -0.5f, 9}, {3, 0.5f, 11}}},
        {"turned 45 degrees: the box around the turned box",
         {},
         {{}, {0, 45, 0}},
         {{-1.41421f, -0.5f, -1.41421f}, {2.82843f, 0.5f, 2.82843f}}},
        {"scaled, one axis mirrored", {}, {{}, {}, {2, -3, 1}}, {{-2, -1.5f, -1}, {2, 1.5f, 3}}},
        {"under a moved, turned, scaled parent",
         {{5, 0, 0}, {0, 90, 0}, {2, 2, 2}},
         {{0, 0, 1}},
         {{5, -1, -2}, {13, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition(c.parent.position);
        parent->transform()->SetEulerAngles(c.parent.euler);
        parent->transform()->SetLocalScale(c.parent.scale);
        BoxCollider* box = Box("Box", {}, {2, 1, 4});
        box->center = {0, 0, 1};
        box->transform()->SetParent(parent->transform(), false);
        // The own pose is written in local terms after the parenting, so the parent's pose applies
        // on top. In the last case the centre lies 1 + 1 = 2 ahead locally, doubled to 4 and
        // turned onto +x: 5 + 4 = 9, with a half length of 4, giving 5 to 13.
        box->transform()->SetLocalPosition(c.own.position);
        box->transform()->SetLocalEulerAngles(c.own.euler);
        box->transform()->SetLocalScale(c.own.scale);
        // No step runs between the changes and these reads, so bounds() has to answer from the
        // current transform and fields, unlike a raycast.
        EXPECT_TRUE(Near(box->bounds().min, c.expected.min, 1e-4f));
        EXPECT_TRUE(Near(box->bounds().max, c.expected.max, 1e-4f));
        Destroy(parent);
        // Destruction completes at the end of a frame, so one step clears this case's objects
        // before the next case builds its own.
        Steps(1);
    }
}

// Position and scale reach the controller's box, but rotation reaches only its centre. The size
// stays aligned to the world axes even with the object lying on its side.
TEST_F(PhysicsTest, ControllerBoundsStayUprightAndScaleWithTheObject) {
    GameObject* o = world.CreateGameObject("Player");
    o->transform()->SetPosition({0, 0, 5});
    o->transform()->SetEulerAngles({0, 45, 90});
    o->transform()->SetLocalScale({3, 2, 1});
    auto* controller = o->AddComponent<CharacterController>();
    // The center turns with the object (up becomes -x); the box does not.
    controller->center = {0, 1, 0};
    const Vector3 middle = o->transform()->TransformPoint({0, 1, 0});
    EXPECT_TRUE(Near(controller->bounds().center(), middle, 1e-4f));
    // With the default height of 2 and radius of 0.5, y is 2 * 2 = 4, and x and z are 2 * 0.5 * 3
    // = 3. Scaling by z alone would give 1.
    EXPECT_TRUE(Near(controller->bounds().size(), Vector3(3, 4, 3), 1e-4f));  // radius by the widest of x, z
}

// The boxes are set up once and shared by the cases, since a raycast changes nothing. Near's faces
// lie at z 9 and 11, Far's front face at 19 and Distant's at 4999, which gives the expected
// distances: from z = 100, for instance, 4999 - 100 = 4899.
TEST_F(PhysicsTest, RaycastFindsTheNearestSolid) {
    Box("Near", {0, 0, 10}, {2, 2, 2});
    Box("Far", {0, 0, 20}, {2, 2, 2});
    // Lies across the forward ray at z 4 to 6, ahead of Near, so the first case fails if triggers
    // are ever counted as hits.
    Trigger("Ghost", {0, 0, 5});
    Box("Aside", {5, 0, 3}, {2, 2, 2});
    Box("Distant", {0, 0, 5000}, {2, 2, 2});  // thousands of units on, several rings of the grid away

    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"forward, through the trigger", {0, 0, 0}, {0, 0, 1}, Mathf::Infinity, "Near", 9, {0, 0, -1}},
        {"direction of any length", {0, 0, 0}, {0, 0, 7}, 100, "Near", 9, {0, 0, -1}},
        {"short of it", {0, 0, 0}, {0, 0, 1}, 8.5f, nullptr, 0, {}},
        {"backward", {0, 0, 15}, {0, 0, -1}, 100, "Near", 4, {0, 0, 1}},
        {"starting inside one: the next", {0, 0, 10}, {0, 0, 1}, 100, "Far", 9, {0, 0, -1}},
        {"sideways", {0, 0, 3}, {1, 0, 0}, 100, "Aside", 4, {-1, 0, 0}},
        {"down the whole track", {0, 0, 100}, {0, 0, 1}, Mathf::Infinity, "Distant", 4899, {0, 0, -1}},
        {"above everything", {0, 5, 0}, {0, 0, 1}, Mathf::Infinity, nullptr, 0, {}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics().Raycast(c.origin, c.direction, c.maxDistance, hit);
        // ASSERT leaves the test on a mismatch, so the hit's collider is read below only after a
        // raycast that reported one.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distance is in world units whatever the direction's length: for (0, 0, 7) the point is
        // at z = 9, not 63, hence the normalizing here.
        EXPECT_TRUE(Near(hit.point, c.origin + c.direction.normalized() * c.distance, 1e-3f));
        EXPECT_EQ(hit.normal, c.normal);
    }
}

// Raycasts use the shapes the physics last took in, not the live transforms. Moving the wall from
// 10 to 20 leaves the hit at 9 until SyncTransforms brings it to 19.
TEST_F(PhysicsTest, QueriesSeeCodeMovesAtTheNextStepOrOnSync) {
    BoxCollider* wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    wall->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(physics().Raycast({}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);  // where it was at the last step
    physics().SyncTransforms();
    ASSERT_TRUE(physics().Raycast({}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-4f);
    // A changed field is picked up by a step just as a move is: half of the new length is 5, so
    // the front face comes to 20 - 5 = 15.
    wall->size = {2, 2, 10};
    Steps(1);
    ASSERT_TRUE(physics().Raycast({}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 15, 1e-4f);
}

// Scene data names component types as strings, so the physics types have to be registered before a
// test loads any. The tests that build their objects in code use PhysicsTest directly.
class PhysicsSceneDataTest : public PhysicsTest {
protected:
    PhysicsSceneDataTest() { RegisterPhysicsComponents(); }
};

TEST_F(PhysicsSceneDataTest, FieldsLoadFromSceneData) {
    LoadResult r = SceneLoader::LoadText(R"({"objects": [
        {"name": "Runner", "tag": "Player", "components": [
            {"type": "CharacterController", "fields": {"height": 1.5, "radius": 0.4, "center": [0, 0.75, 0],
                                                       "skinWidth": 0.02, "stepOffset": 0.2}},
            {"type": "BoxCollider", "fields": {"center": [0, 0.85, 0], "size": [1, 1.7, 1], "isTrigger": true}}]},
        {"name": "Coin", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "velocity": [0, 0, 1],
                                             "angularVelocity": [0, 45, 0], "constraints": 10}}]}]})",
                                         "level.json", world.resources());
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* runner = r.tree.roots()[0];
    auto* controller = runner->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    // The fields are compared exactly, so the loader must produce the same float as the literal,
    // with no rounding of its own.
    EXPECT_EQ(controller->height, 1.5f);
    EXPECT_EQ(controller->radius, 0.4f);
    EXPECT_EQ(controller->center, Vector3(0, 0.75f, 0));
    EXPECT_EQ(controller->skinWidth, 0.02f);
    EXPECT_EQ(controller->stepOffset, 0.2f);
    // This pointer is used again after the tree has been moved into the world, so attaching must
    // keep the loaded components where they are in memory.
    auto* box = runner->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, Vector3(0, 0.85f, 0));
    EXPECT_EQ(box->size, Vector3(1, 1.7f, 1));
    EXPECT_TRUE(box->isTrigger);
    auto* body = r.tree.roots()[1]->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->velocity, Vector3(0, 0, 1));
    EXPECT_EQ(body->angularVelocity, Vector3(0, 45, 0));
    // The data holds the plain number 10, which is 2 + 8, the two position flags expected here.
    // Renumbering the enum would change what existing scene data means.
    EXPECT_EQ(body->constraints,
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    // The loaded tree joins the physics when the world takes it, with the shapes it was loaded with.
    world.Attach(std::move(r.tree), 0);
    // The controller and the box count as one collider each, the box even though it is a trigger.
    // The coin has only a body, which adds none.
    EXPECT_EQ(physics().colliderCount(), 2u);
    EXPECT_NEAR(box->bounds().size().y, 1.7f, 1e-5f);

    // Two numbers cannot fill a three-part size. The load must report that with the object,
    // component and field named, so that the entry can be found in a large level.
    const LoadResult bad = SceneLoader::LoadText(
        R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1, 2]}}]}]})",
        "level.json", world.resources());
    EXPECT_NE(bad.error.find("object 'A': component BoxCollider: field 'size'"), std::string::npos)
        << bad.error;
}

}  // namespace
}  // namespace engine
