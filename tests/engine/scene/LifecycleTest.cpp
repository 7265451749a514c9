/*
 * Drives a small world frame by frame and checks which component hooks run, in what order and in
 * which frame. Recorders append each hook to one shared list as object, hook and frame number, and
 * the tests compare that list with the sequence they expect. Behaviour inside a frame is provoked
 * by handlers that run from a recorder's Update or from another component's OnEnable. Most tests
 * clear the list after their setup, because waking an object already writes to it. The last tests
 * read the world's clock instead of the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

// Shared by all recorders and outlives a test, so the order across objects shows in one sequence.
std::vector<std::string> g_calls;

// Records every hook it receives as "name:Hook@frame".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Taken out before the call, so a handler runs once and may set another.
        if (auto handler = std::exchange(onUpdate, nullptr)) handler(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Runs inside the next Update. One that throws is not run again, since it was already taken
    // out.
    std::function<void(Recorder&)> onUpdate;

private:
    // The frame number is read from the current world at the moment of the call, and is 0 until
    // the first tick.
    void Note(const char* hook) {
        g_calls.push_back(name() + ":" + hook + "@" + std::to_string(World::Current().time().frameCount));
    }
};

class Idle : public Component {};

class EnableHook : public Component {
public:
    // Adding this to an active object enables it before the caller can set run, and calling an
    // empty std::function would throw. Unlike onUpdate, run stays set and fires at every enabling.
    void OnEnable() override {
        if (run) run();
    }
    std::function<void()> run;
};

class LifecycleTest : public WorldTest {
protected:
    LifecycleTest() { g_calls.clear(); }
    // The object is active when the recorder is added, so Awake and OnEnable are already in
    // g_calls when this returns.
    GameObject* Make(const std::string& name) {
        GameObject* o = world.CreateGameObject(name);
        o->AddComponent<Recorder>();
        return o;
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Make("A");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Awake@0", "A:OnEnable@0"}));
    g_calls.clear();
    world.Tick(0.02);  // one fixed step is due, but A has not started yet
    world.Tick(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Start@1", "A:Update@1", "A:LateUpdate@1",
                                                 "A:FixedUpdate@2", "A:Update@2", "A:LateUpdate@2"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject* a = Make("A");
    // Lets A have its Start now, so frame 2 begins with its Update.
    Frames(1, 0.005);
    // B wakes inside A's Update but gets no Update or LateUpdate in frame 2. Its Start waits for
    // frame 3, where it comes ahead of A's Update too.
    a->GetComponent<Recorder>()->onUpdate = [this](Recorder&) { Make("B"); };
    g_calls.clear();
    Frames(2, 0.005);  // short frames: no fixed step falls in this test
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Update@2", "B:Awake@2", "B:OnEnable@2", "A:LateUpdate@2",
                                                 "B:Start@3", "A:Update@3", "B:Update@3", "A:LateUpdate@3",
                                                 "B:LateUpdate@3"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* parent = world.CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = Make("C");
    child->transform()->SetParent(parent->transform());
    g_calls.clear();  // C woke as a root, then went inactive with its new parent
    GameObject* sleeper = world.CreateGameObject("S");
    // Switched off before the recorder is added, which holds Awake back until the first
    // activation.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    // Awake comes once, while OnEnable and OnDisable follow every switch. Start waits for the next
    // frame and also comes once.
    sleeper->SetActive(true);
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S:Awake@1", "S:OnEnable@1", "S:OnDisable@1", "S:OnEnable@1",
                                                 "S:Start@2", "S:Update@2", "S:LateUpdate@2"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

// Activation walks the children as they were when it began, in order, however many: one that a
// sibling's hook moves under an inactive parent meanwhile stays asleep.
TEST_F(LifecycleTest, ActivationWalksEveryChildAsTheyWereWhenItBegan) {
    for (const int count : {3, 17, 40}) {
        g_calls.clear();
        GameObject* parent = world.CreateGameObject("P");
        parent->SetActive(false);
        GameObject* asleep = world.CreateGameObject("Asleep");
        asleep->SetActive(false);
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            GameObject* child = Make("C" + std::to_string(i));
            child->transform()->SetParent(parent->transform());
            // Child 1 is left out because child 0 moves it away before its turn. Each round ends
            // with a frame, so the stamp is read from the world: 0, then 1, then 2.
            if (i != 1)
                expected.push_back(child->name() + ":OnEnable@" + std::to_string(world.time().frameCount));
        }
        GameObject* moved = parent->transform()->children()[1]->gameObject();
        // Added while the parent is inactive, so run is set before OnEnable can come. Moving child
        // 1 shortens the list being walked: a walk by live index would then skip child 2, and with
        // 3 children just C0 would be recorded instead of C0 and C2.
        parent->transform()->children()[0]->gameObject()->AddComponent<EnableHook>()->run = [&] {
            moved->transform()->SetParent(asleep->transform());
        };
        g_calls.clear();  // the children woke as roots
        parent->SetActive(true);
        EXPECT_EQ(g_calls, expected) << count << " children";
        EXPECT_FALSE(moved->activeInHierarchy());
        // Destruction waits for the end of a frame, so the frame below removes this round's
        // objects before the locals that the hook refers to go away.
        world.Destroy(parent);
        world.Destroy(asleep);
        Frames(1);
    }
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrUpdated) {
    GameObject* o = world.CreateGameObject("D");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    // Awake follows the object's activation, whereas OnEnable, Start and the updates wait for the
    // component itself to be enabled.
    r->SetEnabled(false);
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D:Awake@0"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls.back(), "D:LateUpdate@3");
    // Enabled between frames, when the count still stands at 2, so the updates follow in frame 3.
    EXPECT_EQ(g_calls[1], "D:OnEnable@2");
}

TEST_F(LifecycleTest, DestroyedObjectGoesAtTheEndOfTheFrame) {
    GameObject* a = Make("A");
    GameObject* child = Make("Child");
    child->transform()->SetParent(a->transform());
    Ref<GameObject> ref = a;
    Ref<Recorder> childRecorder = child->GetComponent<Recorder>();
    Frames(1, 0.005);
    bool aliveAfterDestroyCall = false;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        // This marks the object and its children, which all finish the frame. Then OnDisable goes
        // through the whole tree, parent first, before the first OnDestroy.
        world.Destroy(self.gameObject());
        aliveAfterDestroyCall = static_cast<bool>(ref);
    };
    g_calls.clear();
    Frames(1, 0.005);
    EXPECT_TRUE(aliveAfterDestroyCall);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Update@2", "Child:Update@2", "A:LateUpdate@2",
                                                 "Child:LateUpdate@2", "A:OnDisable@2", "Child:OnDisable@2",
                                                 "A:OnDestroy@2", "Child:OnDestroy@2"}));
    g_calls.clear();
    Frames(1, 0.005);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* a = world.CreateGameObject("A");
    Ref<GameObject> ref = a;
    world.Destroy(a, 0.5f);
    // Three frames make 0.375 s, short of the delay, and the fourth reaches 0.5 exactly. Eighths
    // have exact binary values, so no rounding can shift the frame.
    Frames(3, 0.125);
    EXPECT_TRUE(ref);
    Frames(1, 0.125);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* a = Make("A");
    Make("B");
    // A updates before B, so B's Update in the same frame shows that the exception stopped neither
    // the pass nor the frame.
    a->GetComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::out_of_range("index"); };
    Frames(1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "B:Update@1"), g_calls.end());
    EXPECT_TRUE(log.Contains("Exception in Update of 'A' (Recorder): index"));
}

TEST_F(LifecycleTest, OnlyOverriddenPassesAreDispatched) {
    EXPECT_EQ(Component::HooksOf<Idle>(), 0);
    // The mask covers the three per-frame passes. Awake, OnEnable and Start are overridden as well
    // but have no bit in it.
    EXPECT_EQ(Component::HooksOf<Recorder>(), kHookUpdate | kHookLateUpdate | kHookFixedUpdate);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    struct Case {
        int frames;
        double dt;
        float timeScale;
        int64_t steps;
    };
    // A fixed step is 0.02 s of scaled time: 60 frames of 1/60 s make 1 s and 50 steps, or 25 at
    // half scale. In the last case each 1 s frame is clamped to 1/3 s, so three give 1 s and again
    // 50 steps, with the part left over from one frame carried into the next.
    for (const Case& c : {Case{60, 1.0 / 60, 1, 50}, Case{10, 0.05, 1, 25}, Case{60, 1.0 / 60, 0, 0},
                          Case{60, 1.0 / 60, 0.5f, 25}, Case{3, 1.0, 1, 50}}) {
        // A new world per case, so the step count starts from zero.
        World w;
        w.SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i)
            w.Tick(c.dt);
        EXPECT_EQ(w.time().fixedStepCount, c.steps)
            << c.frames << " frames of " << c.dt << " at " << c.timeScale;
    }
}

TEST_F(LifecycleTest, LongFrameIsClampedAndTimeScaleApplies) {
    world.Tick(1.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
    // Real time takes the whole second, though game time moves by the clamped third.
    EXPECT_DOUBLE_EQ(world.time().realtime, 1.0);
    world.SetTimeScale(0);
    world.Tick(0.1);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0);
    // At scale 0 the second tick adds nothing to game time.
    EXPECT_FLOAT_EQ(static_cast<float>(world.time().time), 1.0f / 3.0f);
}

}  // namespace
}  // namespace engine
