// Which scene owns an object that code makes: the waking object's scene during Awake and OnEnable, the
// active scene otherwise. A level made the active scene while it runs owns everything made meanwhile, so
// reloading it twice leaves one level's worth of objects, and the main scene keeps its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/SceneManager.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// Makes an object as it wakes and another as it starts, each named after its maker.
class Spawner : public Component {
public:
    // The new object has no Spawner of its own, so the making stops there. For "Row" it is called
    // "Row awake".
    void Awake() override { world().CreateGameObject(name() + " awake"); }
    void Start() override { world().CreateGameObject(name() + " start"); }
    static void BindFields(Fields<Spawner>&) {}

private:
    static World& world() { return World::Current(); }
};

class SceneOwnershipTest : public testing::WorldTest {
protected:
    // content is static because the base class needs its path, and bases are constructed before
    // ordinary members.
    SceneOwnershipTest() : WorldTest(content.path()) {
        // Must come before the scenes load, since their data names the component type by this
        // string.
        ComponentType::Register<Spawner>("Spawner");
        // A scene's build index is its place in this list: Main 0, Level 1, Broken 2.
        content.Write("build.json", R"({"scenes": [{"name": "Main", "path": "Main.json"},
                                                   {"name": "Level", "path": "Level.json"},
                                                   {"name": "Broken", "path": "Broken.json"}]})");
        content.Write("Main.json",
                      R"({"objects": [{"name": "Manager", "components": [{"type": "Spawner"}]}]})");
        content.Write("Level.json", R"({"objects": [{"name": "Row", "components": [{"type": "Spawner"}]}]})");
        // No component type is registered as "Nothing", which makes this scene fail to load.
        content.Write("Broken.json",
                      R"({"objects": [{"name": "Row", "components": [{"type": "Nothing"}]}]})");
        EXPECT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
    }
    SceneManager& scenes() { return world.scenes(); }
    // The level loaded additively and made the active scene as its load completes, as a game does.
    void LoadLevel() {
        // The callback runs after the level's objects wake but before they start, so what they
        // make in Start already belongs to the level. A failed load has no scene to activate.
        scenes().LoadSceneAsync(1, LoadSceneMode::Additive)->OnCompleted([this](AsyncOperation& op) {
            if (!op.failed()) scenes().SetActiveScene(scenes().GetSceneByBuildIndex(1));
        });
        Frames(1);
    }
    // Tells a missing object from one whose scene is not loaded, so a failed expectation shows
    // which it was.
    std::string SceneOf(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) return "gone";
        for (int i = 0; i < scenes().sceneCount(); ++i)
            if (scenes().GetSceneAt(i).id == o->scene()) return scenes().GetSceneAt(i).name;
        return "no scene";
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : world.objects())
            n += o->name() == name;
        return n;
    }

    static inline testing::ContentFolder content;
};

TEST_F(SceneOwnershipTest, WhatWakesMakesForItsOwnSceneAndTheRestGoesToTheActiveOne) {
    // No callback here, unlike LoadLevel, so Main is still active when Row starts.
    scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(scenes().GetActiveScene().name, "Main") << "an additive load leaves the active scene";
    EXPECT_EQ(SceneOf("Row awake"), "Level") << "made while the level's object woke";
    EXPECT_EQ(SceneOf("Row start"), "Main") << "made later, while the main scene is the active one";

    Ref<GameObject> made = world.CreateGameObject("made by the test");
    GameObject& original = *GameObject::Find("Row");
    ASSERT_TRUE(scenes().SetActiveScene(scenes().GetSceneByBuildIndex(1)));
    // The copy wakes inside this call, with no frame needed. It keeps the name "Row", so what it
    // makes is a second "Row awake".
    Ref<GameObject> copy = world.Instantiate(original);
    EXPECT_EQ(copy->scene(), original.scene());
    EXPECT_EQ(Count("Row awake"), 2u) << "the copy woke and made its own";

    // Takes the original, the copy and both objects they made in Awake. An object's owner is
    // settled when it is made, so "made by the test" stays in Main although Level became active
    // afterwards.
    scenes().UnloadSceneAsync(1);
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Count("Row awake"), 0u);
    EXPECT_TRUE(made) << "made while the main scene was active";
    EXPECT_EQ(scenes().GetActiveScene().name, "Main") << "the active scene falls back to the one left";
    EXPECT_EQ(SceneOf("Manager awake"), "Main");
}

TEST_F(SceneOwnershipTest, AnActiveLevelReloadedTwiceLeavesOneLevelsWorth) {
    LoadLevel();
    for (int retry = 0; retry < 2; ++retry) {
        // The unload is requested first, and both it and the new load are carried out in the
        // single frame that LoadLevel runs.
        scenes().UnloadSceneAsync(1);
        LoadLevel();
    }
    EXPECT_EQ(Count("Row"), 1u);
    EXPECT_EQ(Count("Row awake"), 1u);
    // The level starts three times in all. Had these objects gone to Main, which is not unloaded,
    // three would have piled up.
    EXPECT_EQ(Count("Row start"), 1u);
    EXPECT_EQ(SceneOf("Row start"), "Level");
    EXPECT_EQ(Count("Manager start"), 1u) << "the main scene's own stay";
}

TEST_F(SceneOwnershipTest, AFailedLoadTellsItsErrorAndLeavesTheActiveScene) {
    std::vector<std::string> failures;
    // Hears of failures from every load by build index, next to the error that each operation
    // keeps for itself.
    scenes().OnSceneLoadFailed([&](int index, const std::string& error) {
        failures.push_back(std::to_string(index) + " " + error);
    });
    auto broken = scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    // Index 7 is past the three listed scenes. The call still returns an operation, which carries
    // the error.
    auto missing = scenes().LoadSceneAsync(7, LoadSceneMode::Additive);
    Frames(1);
    ASSERT_TRUE(broken->failed());
    EXPECT_NE(broken->error().find("Broken.json"), std::string::npos) << broken->error();
    EXPECT_NE(missing->error().find("build index 7"), std::string::npos) << missing->error();
    // Failures are reported in the order the loads were requested, with the same text the
    // operations hold.
    EXPECT_EQ(failures, (std::vector<std::string>{"2 " + broken->error(), "7 " + missing->error()}));
    EXPECT_EQ(scenes().GetActiveScene().name, "Main");
    // The broken scene leaves no partly loaded scene behind.
    EXPECT_EQ(scenes().sceneCount(), 1);
}

}  // namespace
}  // namespace engine
