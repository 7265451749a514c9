// Sleeping object trees: the per-frame passes leave them out and nothing else about them changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sequence/Wait.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;
// One log for the recorders of both tests, so that calls on different objects keep their order. It
// outlives a test, hence the clearing in the fixture's constructor.
Strings g_calls;

class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnSleepChanged(bool asleep) override { Note(asleep ? "Asleep" : "Awake again"); }

    // With frames of 0.02 s the wait ends in the third frame, at 0.06 s: started after frame 1, it
    // notes its end in frame 4.
    Coroutine Later() {
        co_await WaitForSeconds{0.05f};
        Note("after the wait");
    }

private:
    void Note(const char* hook) {
        // The frame count only moves with a tick, so a hook called between frames carries the
        // number of the last one: sleep set after frame 1 reads "R:Asleep@1".
        g_calls.push_back(name() + ":" + hook + "@" + std::to_string(World::Current().time().frameCount));
    }
};

class SleepTest : public testing::WorldTest {
protected:
    SleepTest() { g_calls.clear(); }
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name);
        // The parent comes before the Recorder, which is thus born into its parent's sleep: "New"
        // gets no Asleep call, only the one for waking.
        if (parent) o->transform()->SetParent(parent->transform(), false);
        o->AddComponent<Recorder>();
        return o;
    }
};

TEST_F(SleepTest, ATreeAsleepMissesThePassesOnlyAndTakesPartAgainOnWaking) {
    GameObject* root = Make("R");
    Make("C", root);
    Frames(1, 0.02);
    g_calls.clear();

    root->SetSleeping(true);
    EXPECT_TRUE(root->transform()->GetChild(0)->gameObject()->asleep());
    Frames(2, 0.02);  // a fixed step in each frame
    // A child made under a sleeping parent sleeps at once; it wakes and starts as usual, then sleeps.
    Make("New", root);
    Frames(1, 0.02);
    // Waking calls the hook at once, still numbered 4, parent before child. The passes take the
    // tree in again from frame 5, and nobody gets a second Start or OnEnable.
    root->SetSleeping(false);
    Frames(1, 0.02);
    EXPECT_EQ(g_calls, (Strings{"R:Asleep@1", "C:Asleep@1", "New:Awake@3", "New:OnEnable@3", "New:Start@4",
                                "R:Awake again@4", "C:Awake again@4", "New:Awake again@4", "R:FixedUpdate@5",
                                "C:FixedUpdate@5", "New:FixedUpdate@5", "R:Update@5", "C:Update@5",
                                "New:Update@5", "R:LateUpdate@5", "C:LateUpdate@5", "New:LateUpdate@5"}));
    EXPECT_TRUE(root->activeInHierarchy());
}

TEST_F(SleepTest, SleepFollowsTheParentAndSequencesKeepTheirTime) {
    GameObject* sleeper = world.CreateGameObject("Sleeper");
    sleeper->SetSleeping(true);
    GameObject* o = Make("O");
    Frames(1, 0.02);
    auto* recorder = o->GetComponent<Recorder>();
    recorder->StartCoroutine(recorder->Later());
    g_calls.clear();

    o->transform()->SetParent(sleeper->transform());
    EXPECT_TRUE(o->asleep());
    EXPECT_FALSE(o->sleepingSelf());
    Frames(3, 0.02);
    o->transform()->SetParent(nullptr);
    EXPECT_FALSE(o->asleep());
    // Its own sleep outlasts a parent's.
    o->SetSleeping(true);
    // O sleeps by itself already, so neither the move under a sleeping parent nor that parent's
    // waking changes its state. That is why the log ends with a single "O:Asleep@4".
    o->transform()->SetParent(sleeper->transform());
    sleeper->SetSleeping(false);
    EXPECT_TRUE(o->asleep());
    EXPECT_EQ(g_calls, (Strings{"O:Asleep@1", "O:after the wait@4", "O:Awake again@4", "O:Asleep@4"}));
}

}  // namespace
}  // namespace engine
