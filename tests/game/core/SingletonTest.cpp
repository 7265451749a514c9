/*
 * Checks how singletons are found, made and replaced, and how wait objects are shared by rounded
 * length. One test type has no template and exists when a test adds it; the other is built from a
 * JSON template that the fixture writes before the first read.
 */
#include <gtest/gtest.h>

#include "engine/data/ComponentRegistration.h"
#include "game/core/Singleton.h"
#include "game/core/Yielders.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace {

class Plain : public Singleton<Plain> {
protected:
    void OnAwake() override { ++awakes; }

public:
    // Shared by the tests in this process, so the fixture sets it back to 0.
    static inline int awakes = 0;
};

class Made : public Singleton<Made> {
public:
    // The path is relative to the resources folder and leaves out the .json ending.
    static constexpr SingletonAttribute kSingleton{"Popup/Made", true};
};

class SingletonTest : public engine::testing::WorldTest {
protected:
    SingletonTest() : WorldTest(content.path()) {
        engine::ComponentType::Register<Made>("Made");
        content.Write("resources/Popup/Made.json",
                      R"({"objects": [{"name": "Template", "components": [{"type": "Made"}]}]})");
        Plain::awakes = 0;
    }
    // Static because the base constructor is given its path, and an ordinary member would not
    // exist yet at that point.
    static inline engine::testing::ContentFolder content;
};

TEST_F(SingletonTest, ASecondCopyDestroysItselfAndTheFirstReadKeepsTheFirst) {
    engine::GameObject* first = world.CreateGameObject("First");
    first->AddComponent<Plain>();
    engine::GameObject* second = world.CreateGameObject("Second");
    second->AddComponent<Plain>();
    EXPECT_EQ(Plain::awakes, 2);  // the copy being destroyed is told too
    EXPECT_EQ(Plain::Instance(), first->GetComponent<Plain>());
    // Watches the duplicate without keeping it alive; it turns false once the frame has carried
    // out the destruction.
    engine::Ref<engine::GameObject> secondRef = second;
    Frames(1);
    EXPECT_FALSE(secondRef);
    engine::Destroy(first);
    Frames(1);
    EXPECT_FALSE(Plain::Instantiated());
    EXPECT_EQ(Plain::Instance(), nullptr);  // no copy and no template: nothing, tried again on the next read
    world.CreateGameObject("Third")->AddComponent<Plain>();
    EXPECT_NE(Plain::Instance(), nullptr);
}

TEST_F(SingletonTest, MissingSingletonIsMadeFromItsTemplateAndSurvivesSceneLoads) {
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    // The object takes the type's name, not the "Template" written in the JSON.
    EXPECT_EQ(made->gameObject()->name(), "Made");
    EXPECT_EQ(made->gameObject()->scene(), engine::kPersistentScene);
    EXPECT_EQ(Made::Instance(), made);
}

TEST(Yielders, EqualRoundedLengthsShareOneWait) {
    // Compares addresses, so equal means the very same object: 0.504 rounds to 0.50 and shares it,
    // 0.51 does not.
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.5f));
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.504f));
    EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.51f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.125f).seconds, 0.12f);  // halfway goes to the even digit
    EXPECT_FLOAT_EQ(Yielders::Get(0.135f).seconds, 0.14f);
}

}  // namespace
