// Objects that retire themselves after a time, and placements stored in the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "game/track/ObjectLife.h"
#include "game/track/PrefabStorage.h"
#include "game/track/SimplePool.h"
#include "game/track/TrackTypes.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// Steps a test world frame by frame to check objects that retire when their time is up and a
// placement that is put back on re-enabling. Retiring builds an inactive object from scene text,
// so its countdown can wait until a test activates it or spawns a copy. At 60 frames to the
// second, the 1.5 s countdown ends near frame 90, and the tests check a few frames around that.
// Objects that may be destroyed are held by Ref, which then tests false.
class ObjectLifeTest : public game::testing::GameTest {
protected:
    ObjectLifeTest() { RegisterTrackTypes(); }

    // An inactive object with an AutoDestructor of those fields, as a scene file gives them.
    GameObject* Retiring(const std::string& name, const std::string& fields) {
        // Both arguments are spliced in unescaped, so name must hold no quotes and fields must be
        // the inside of a JSON object, without its braces.
        const engine::LoadResult r = engine::SceneLoader::LoadText(R"({"objects": [{"name": ")" + name +
                                                                       R"(", "active": false, "components": [
                {"type": "AutoDestructor", "fields": {)" + fields + "}}]}]}",
                                                                   name + ".json", world.resources());
        EXPECT_TRUE(r.ok()) << r.error;
        // A failed load still yields an object, so callers can go on without a null check; the
        // EXPECT above has already recorded the failure.
        return r.ok() ? world.Instantiate(*r.tree.roots().at(0)) : world.CreateGameObject("missing");
    }
};

TEST_F(ObjectLifeTest, ADestroyingCountdownIsCancelledByDeactivationAndStartsAfresh) {
    const Ref<GameObject> spark = Retiring("Spark", R"("isPutToPool": false, "typeDestroy": "Destroy")");
    ASSERT_TRUE(spark);
    spark->SetActive(true);
    Frames(60);
    spark->SetActive(false);  // at 1 s
    Frames(120);
    ASSERT_TRUE(spark) << "deactivated, it does nothing";
    spark->SetActive(true);
    // Tells a fresh countdown from a resumed one: with 1 s already served, a resumed one would end
    // after 30 more frames, while a fresh one outlasts these 88 and ends within the next 4.
    Frames(88);
    ASSERT_TRUE(spark) << "1.5 s counted again from the new activation";
    Frames(4);
    EXPECT_FALSE(spark);
}

TEST_F(ObjectLifeTest, TheWayOfRetiringFollowsThePoolSwitchFirst) {
    GameObject* storage = world.CreateGameObject("Storage");
    storage->AddComponent<PrefabStorage>();
    struct Case {
        const char* fields;
        bool pooled;
    };
    int n = 0;
    // Either setting alone is enough to pool the copy, and a true switch overrides "Destroy"; only
    // "Disable" with the switch off leaves it inactive outside the pool.
    for (const Case& c : {Case{R"("isPutToPool": false, "typeDestroy": "PutToPool")", true},
                          {R"("isPutToPool": true, "typeDestroy": "Destroy")", true},
                          {R"("isPutToPool": false, "typeDestroy": "Disable")", false}}) {
        SCOPED_TRACE(c.fields);
        GameObject* prefab = Retiring("Puff" + std::to_string(n++), c.fields);
        const Ref<GameObject> copy = SimplePool::Spawn(prefab, Vector3{}, Quaternion::identity(), true);
        ASSERT_TRUE(copy);
        Frames(92);
        ASSERT_TRUE(copy) << "retired, not destroyed";
        EXPECT_FALSE(copy->activeSelf());
        // The count is kept per prefab and each case makes its own, so a copy pooled by an earlier
        // case doesn't show here.
        EXPECT_EQ(SimplePool::GetStackCount(prefab), c.pooled ? 1 : 0);
    }
}

TEST_F(ObjectLifeTest, AStoredPlacementIsTakenAgainAtEachEnabling) {
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    for (const bool locally : {true, false}) {
        SCOPED_TRACE(locally ? "local" : "world");
        GameObject* sign = world.CreateGameObject("Sign");
        sign->transform()->SetParent(parent->transform(), false);
        sign->transform()->SetLocalPosition({1, 2, 3});
        sign->transform()->SetLocalEulerAngles({0, 45, 0});
        sign->transform()->SetLocalScale({2, 2, 2});
        auto* preset = sign->AddComponent<PresetPositioner>();
        preset->isLocally = locally;
        preset->SetPosition();
        preset->canSet = true;
        EXPECT_EQ(preset->presetPosition, locally ? Vector3(1, 2, 3) : Vector3(11, 2, 3));

        // Parent and sign are both disturbed so that only the preset can bring the placement back:
        // locally 20 + 1 gives x = 21, in world space the stored 11 holds.
        parent->transform()->SetPosition({20, 0, 0});
        sign->transform()->SetLocalPosition({0, 0, 0});
        sign->transform()->SetLocalEulerAngles({0, 0, 0});
        sign->transform()->SetLocalScale({1, 1, 1});
        sign->SetActive(false);
        sign->SetActive(true);
        EXPECT_EQ(sign->transform()->localScale(), Vector3(2, 2, 2));
        if (locally)
            EXPECT_EQ(sign->transform()->position(), Vector3(21, 2, 3)) << "moves with its parent";
        else
            EXPECT_EQ(sign->transform()->position(), Vector3(11, 2, 3)) << "stays where it was in the world";
        EXPECT_NEAR(sign->transform()->eulerAngles().y, 45, 1e-3f);
        // Back to the start, or the second round would store x = 21 instead of 11.
        parent->transform()->SetPosition({10, 0, 0});
        engine::Destroy(sign);
        Frames(1);
    }
}

}  // namespace
