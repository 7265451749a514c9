/*
 * Follows pooled copies of a template from spawn to despawn and back, and checks what is left when
 * copies, pools or the container are destroyed. The fixture supplies an inactive template and a
 * container object, and the tests read the pool through GetStackCount, which counts the copies
 * waiting to be reused. The order of calls matters, because a spawn takes a parked copy before it
 * makes a new one. A frame is run between a request to destroy something and the check that it is
 * gone.
 */
#include <gtest/gtest.h>

#include "game/track/PrefabStorage.h"
#include "game/track/SimplePool.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class Spark : public engine::Component {};

class SimplePoolTest : public game::testing::GameTest {
protected:
    // The member initializers below run before this body, so prefab already exists here.
    SimplePoolTest() {
        prefab->AddComponent<Spark>();
        prefab->SetActive(false);
    }
    GameObject* prefab = world.CreateGameObject("Spark");
    GameObject* storage = [this] {
        GameObject* o = world.CreateGameObject("Storage");
        o->AddComponent<PrefabStorage>();
        // The offset shows whether a spawn sets world or local position: a copy asked for y = 2
        // would end up at -98 if the value were taken as local to this parent.
        o->transform()->SetPosition({0, -100, 0});
        return o;
    }();
};

TEST_F(SimplePoolTest, ASpawnedCopyComesBackAfterDespawn) {
    GameObject* first = SimplePool::Spawn(prefab, Vector3{1, 2, 3}, Quaternion::identity(), true);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, prefab);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NE(first->GetComponent<PoolMember>(), nullptr);
    EXPECT_EQ(first->transform()->parent(), storage->transform());
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 3}));  // the world position is kept

    SimplePool::Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    SimplePool::Despawn(first);  // twice: queued once
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);

    // Queued once, the copy can be handed out once: the count goes from 1 to 0, and the spawn
    // after this one has to make a new object.
    GameObject* again = SimplePool::Spawn(prefab, Vector3{4, 0, 0}, Quaternion::identity(), false);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    EXPECT_NE(SimplePool::Spawn(prefab, true), first);  // the pool is empty again: a new copy

    // Through a component of the template.
    Spark* spark = SimplePool::Spawn(prefab->GetComponent<Spark>(), true);
    ASSERT_NE(spark, nullptr);
    EXPECT_NE(spark->gameObject(), prefab);
}

TEST_F(SimplePoolTest, ParkedCopiesThatWereDestroyedAreSkipped) {
    std::vector<GameObject*> made = SimplePool::Preload(prefab, 3);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 3);
    for (GameObject* o : made)
        EXPECT_FALSE(o->activeSelf());
    engine::Destroy(made[0]);
    Frames(1);
    // Copies leave in the order they were preloaded. Of the 3 parked, one is dropped and one
    // handed out, which leaves 1.
    EXPECT_EQ(SimplePool::Spawn(prefab, true), made[1]);  // the destroyed first one is dropped
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
}

TEST_F(SimplePoolTest, AnObjectFromNoPoolIsDestroyedOnDespawn) {
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> loose = world.CreateGameObject("Loose");
    SimplePool::Despawn(loose.get());
    SimplePool::Despawn(nullptr);
    Frames(1);
    EXPECT_FALSE(loose);
}

TEST_F(SimplePoolTest, ClearingAPoolDestroysItsParkedCopies) {
    Ref<GameObject> parked = SimplePool::Spawn(prefab, true);
    GameObject* out = SimplePool::Spawn(prefab, true);
    SimplePool::Despawn(parked.get());
    SimplePool::ClearAllPoolType(prefab);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    Frames(1);
    EXPECT_FALSE(parked);
    EXPECT_TRUE(out->activeSelf());  // copies in use are not touched

    // Repeating the clear gives one log line and clearing after ClearPool another, so the two
    // cases can be told apart.
    SimplePool::ClearAllPoolType(prefab);
    EXPECT_TRUE(log.Contains("not ct,eturn"));
    SimplePool::ClearPool();
    SimplePool::ClearAllPoolType(prefab);
    EXPECT_TRUE(log.Contains("pool null"));
    EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
}

TEST_F(SimplePoolTest, WithoutAContainerCopiesStayAtTheTop) {
    engine::Destroy(storage);
    Frames(1);
    GameObject* copy = SimplePool::Spawn(prefab, true);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
}

}  // namespace
