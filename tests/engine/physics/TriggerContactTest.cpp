// Trigger contacts: when they start, that they come once, how disabling, deactivating and destroying end
// them, the order they are sent in, and that every way a collider can move into contact is noticed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using Entries = std::vector<std::string>;

class TriggerContactTest : public PhysicsTest {
protected:
    // A trigger at z = 10 and a small solid box that starts well clear of it.
    TriggerContactTest() : gate(Trigger("Gate", {0, 0, 10})), runner(Box("Runner", {0, 0, 0}, {1, 1, 1})) {}

    void Place(Vector3 position) { runner->transform()->SetPosition(position); }

    BoxCollider* gate;
    BoxCollider* runner;
};

TEST_F(TriggerContactTest, EnteringGivesOneCallEachSideUntilTheyPart) {
    Steps(2);
    EXPECT_TRUE(TakeEntries().empty());
    Place({0, 0, 9.8f});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Runner<Gate"}));
    Place({0.5f, 0, 10});  // moving about inside is staying
    Steps(5);
    EXPECT_TRUE(TakeEntries().empty());
    Place({0, 0, 11.5f});  // faces touching is not overlapping
    Steps(1);
    Place({0, 0, 10});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Runner<Gate"}));
}

TEST_F(TriggerContactTest, ColliderOutOfPlayGivesNoContact) {
    struct Case {
        const char* what;
        void (*takeOut)(BoxCollider& gate, BoxCollider& runner);
    };
    const Case cases[] = {
        {"runner's collider disabled", [](BoxCollider&, BoxCollider& r) { r.SetEnabled(false); }},
        {"trigger disabled", [](BoxCollider& g, BoxCollider&) { g.SetEnabled(false); }},
        {"runner's object inactive", [](BoxCollider&, BoxCollider& r) { r.gameObject()->SetActive(false); }},
        {"trigger's parent inactive",
         [](BoxCollider& g, BoxCollider&) {
             GameObject* parent = GameObject::Create("Parent");
             g.transform()->SetParent(parent->transform());
             parent->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place({0, 0, 0});
        gate->gameObject()->SetActive(true);
        gate->transform()->SetParent(nullptr);
        gate->SetEnabled(true);
        runner->gameObject()->SetActive(true);
        runner->SetEnabled(true);
        Steps(1);
        c.takeOut(*gate, *runner);
        Place({0, 0, 10});
        Steps(2);
        EXPECT_TRUE(TakeEntries().empty());
    }
}

// Leaving play ends the contact (there is no exit call), so coming back while still inside is a new one.
TEST_F(TriggerContactTest, BackInPlayWhileInsideEntersAgain) {
    struct Case {
        const char* what;
        void (*set)(BoxCollider& runner, bool inPlay);
    };
    const Case cases[] = {
        {"collider", [](BoxCollider& r, bool on) { r.SetEnabled(on); }},
        {"object", [](BoxCollider& r, bool on) { r.gameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place({0, 0, 0});
        Steps(1);
        Place({0, 0, 10});
        Steps(1);
        EXPECT_EQ(TakeEntries().size(), 2u);
        c.set(*runner, false);
        Steps(2);
        c.set(*runner, true);
        Steps(2);
        EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Runner<Gate"}));
    }
}

TEST_F(TriggerContactTest, DestroyedColliderEndsItsContacts) {
    Place({0, 0, 10});
    Steps(1);
    TakeEntries();
    Destroy(gate->gameObject());
    Steps(2);  // gone at the end of the first
    EXPECT_EQ(physics().colliderCount(), 1u);
    // A new trigger in the freed place (and slot) is a new contact, not the old one.
    Trigger("Gate2", {0, 0, 10});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Runner<Gate2", "Gate2<Runner"}));
    // The survivor goes on to enter others.
    Trigger("Gate3", {0, 0, 30});
    Place({0, 0, 30});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Runner<Gate3", "Gate3<Runner"}));
}

// Receives contacts and does something about them in the middle of the sending.
class Reactor : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ContactLog::entries.push_back(name() + "!" + other.name());
        if (disableOther) other.SetEnabled(false);
        if (fail) throw std::runtime_error("reactor broke");
    }
    bool disableOther = false;
    bool fail = false;
};

TEST_F(TriggerContactTest, CallbackThatEndsTheContactStopsTheRestOfIt) {
    gate->gameObject()->AddComponent<Reactor>()->disableOther = true;
    Place({0, 0, 10});
    Steps(1);
    // The gate's log came first and its reactor took the runner out: the runner hears nothing.
    EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Gate!Runner"}));
    EXPECT_FALSE(runner->enabled());
}

TEST_F(TriggerContactTest, ExceptionInCallbackIsLoggedAndTheStepGoesOn) {
    auto* reactor = gate->gameObject()->AddComponent<Reactor>();
    reactor->fail = true;
    Trigger("Later", {3, 0, 10});
    runner->size = {6, 1, 1};  // wide enough for both triggers
    Place({0, 0, 10});
    Steps(1);
    EXPECT_TRUE(log.Contains("Exception in OnTriggerEnter of 'Gate' (Reactor): reactor broke"));
    EXPECT_EQ(TakeEntries(),
              (Entries{"Gate<Runner", "Gate!Runner", "Runner<Gate", "Runner<Later", "Later<Runner"}));
}

TEST_F(PhysicsTest, NewContactsFollowCreationOrder) {
    // Freed slots are handed out last-in first-out, so the triggers' slots run against their creation.
    for (int i = 0; i < 3; ++i)
        Destroy(Box("Spare", {0, 0, -50}, {1, 1, 1})->gameObject());
    Steps(1);
    Box("Runner", {0, 0, 0}, {1, 1, 1});
    BoxCollider* first = Trigger("T1", {0, 0, 20});
    BoxCollider* second = Trigger("T2", {0, 0, 30});
    BoxCollider* third = Trigger("T3", {0, 0, 40});
    Steps(1);
    // The triggers all move onto the runner in one step.
    for (BoxCollider* t : {third, first, second})
        t->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Runner<T1", "T1<Runner", "Runner<T2", "T2<Runner", "Runner<T3",
                                      "T3<Runner", "T1<T2", "T2<T1", "T1<T3", "T3<T1", "T2<T3", "T3<T2"}));
}

TEST_F(PhysicsTest, WhichPairsMakeContact) {
    struct Case {
        const char* what;
        bool aTrigger, bTrigger;
        bool childOfA;  // b's object under a's
        bool aHasBody;
        bool expected;
    };
    const Case cases[] = {
        {"solid into trigger", false, true, false, false, true},
        {"trigger into trigger", true, true, false, false, true},
        {"solid into solid", false, false, false, false, false},
        {"parent and child without a body", true, false, true, false, true},
        {"parent and child of one body", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* a = Box("A", {0, 0, 100}, {2, 2, 2}, c.aTrigger);
        BoxCollider* b = Box("B", {0, 0, 100}, {2, 2, 2}, c.bTrigger);
        if (c.aHasBody) a->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        if (c.childOfA) b->transform()->SetParent(a->transform());
        Steps(1);
        EXPECT_EQ(!TakeEntries().empty(), c.expected);
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        Steps(1);
    }
    // Colliders of one object never pair.
    BoxCollider* a = Box("A", {0, 0, 200}, {2, 2, 2}, true);
    a->gameObject()->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_TRUE(TakeEntries().empty());
}

// Nothing tells the physics that a transform or a shape changed: it has to notice.
TEST_F(TriggerContactTest, EveryKindOfChangeIsNoticed) {
    using Change = void (*)(BoxCollider & gate, BoxCollider & runner);
    struct Case {
        const char* what;
        Change change;
        Change prepare = nullptr;  // a starting place of its own, still apart
    };
    const Case cases[] = {
        {"own position",
         [](BoxCollider&, BoxCollider& r) {
             r.transform()->SetPosition({0, 0, 10});
         }},
        {"parent's position",
         [](BoxCollider&, BoxCollider& r) {
             r.transform()->parent()->SetPosition({0, 0, 10});
         }},
        {"parent's scale",
         [](BoxCollider&, BoxCollider& r) {
             r.transform()->parent()->SetLocalScale({1, 1, 30});
         }},
        {"box size",
         [](BoxCollider&, BoxCollider& r) {
             r.size = {1, 1, 30};
         }},
        {"box center",
         [](BoxCollider&, BoxCollider& r) {
             r.center = {0, 0, 10};
         }},
        {"trigger's rotation",
         [](BoxCollider& g, BoxCollider&) {
             g.transform()->SetEulerAngles({0, 90, 0});
         },
         [](BoxCollider& g, BoxCollider&) {
             g.size = {2, 2, 20};
             g.transform()->SetPosition({9, 0, 0});
         }},
        {"new parent",
         [](BoxCollider& g, BoxCollider& r) { r.transform()->SetParent(g.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gate->size = {2, 2, 2};
        gate->transform()->SetPosition({0, 0, 10});
        gate->transform()->SetRotation(Quaternion::identity());
        GameObject* holder = GameObject::Create("Holder");
        runner->transform()->SetParent(holder->transform(), false);
        runner->transform()->SetLocalPosition({0, 0, 0});
        runner->transform()->SetLocalScale({1, 1, 1});
        runner->size = {1, 1, 1};
        runner->center = {};
        if (c.prepare) c.prepare(*gate, *runner);
        Steps(1);
        TakeEntries();
        c.change(*gate, *runner);
        Steps(1);
        EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Runner<Gate"}));
        runner->transform()->SetParent(nullptr);
        Destroy(holder);
        Steps(1);
        TakeEntries();
    }
}

TEST_F(TriggerContactTest, TurningSolidsIntoATriggerWhileOverlappingEnters) {
    BoxCollider* wall = Box("Wall", {0, 0, 0}, {2, 2, 2});
    Steps(2);
    EXPECT_TRUE(TakeEntries().empty());
    wall->isTrigger = true;
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Runner<Wall", "Wall<Runner"}));
}

TEST_F(TriggerContactTest, ColliderWithoutFiniteBoundsTouchesNothingUntilFixed) {
    Place({0, 0, 10});
    Steps(1);
    TakeEntries();
    runner->size = {1, Mathf::Infinity, 1};
    Steps(1);
    EXPECT_TRUE(log.Contains("Collider on 'Runner' has bounds that are not finite"));
    const size_t errors = log.lines.size();
    runner->center = {0, std::nanf(""), 0};
    Steps(3);
    EXPECT_EQ(log.lines.size(), errors);  // said once, not every step
    EXPECT_TRUE(TakeEntries().empty());
    runner->size = {1, 1, 1};
    runner->center = {};
    Steps(1);
    EXPECT_EQ(TakeEntries(), (Entries{"Gate<Runner", "Runner<Gate"}));
}

// The broadphase against the plain answer: random boxes over a long track (far beyond one ring of the
// grid, on both sides of zero, some very long) teleport about, and every step's new contacts must be
// exactly the pairs that overlap now and did not in the step before.
TEST_F(PhysicsTest, ContactsMatchBruteForceOverALongTrack) {
    Random::InitState(7);
    constexpr int kCount = 120;
    std::vector<BoxCollider*> boxes;
    auto randomPlace = [](BoxCollider& b) {
        const bool longOne = Random::Range(0, 10) == 0;
        b.size = {Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f),
                  longOne ? Random::Range(50.0f, 20000.0f) : Random::Range(0.5f, 4.0f)};
        // A few lanes and heights, so that overlaps are common.
        b.transform()->SetPosition({2.5f * static_cast<float>(Random::Range(-1, 2)),
                                    static_cast<float>(Random::Range(0, 2)),
                                    Random::Range(-9000.0f, 9000.0f)});
        if (Random::Range(0, 3) == 0)
            b.transform()->SetPosition(b.transform()->position() + Vector3(0, 0, 8192));
    };
    for (int i = 0; i < kCount; ++i) {
        BoxCollider* b = Box("B" + std::to_string(i), {}, {1, 1, 1}, i % 3 == 0);
        randomPlace(*b);
        boxes.push_back(b);
    }
    auto overlapping = [&] {
        std::vector<std::pair<int, int>> pairs;
        for (int i = 0; i < kCount; ++i)
            for (int j = i + 1; j < kCount; ++j)
                if ((boxes[i]->isTrigger || boxes[j]->isTrigger) &&
                    boxes[i]->bounds().Intersects(boxes[j]->bounds()))
                    pairs.emplace_back(i, j);
        return pairs;
    };
    std::vector<std::pair<int, int>> before;
    size_t seen = 0;
    for (int step = 0; step < 60; ++step) {
        const auto now = overlapping();
        Steps(1);
        Entries expected;
        for (const auto& [i, j] : now)
            if (std::find(before.begin(), before.end(), std::pair{i, j}) == before.end()) {
                expected.push_back("B" + std::to_string(i) + "<B" + std::to_string(j));
                expected.push_back("B" + std::to_string(j) + "<B" + std::to_string(i));
            }
        Entries actual = TakeEntries();
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        ASSERT_EQ(actual, expected) << "step " << step;
        seen += expected.size();
        before = now;
        // A third of the boxes move each step; the rest stay, as most of a track does.
        for (BoxCollider* b : boxes)
            if (Random::Range(0, 3) == 0) randomPlace(*b);
    }
    EXPECT_GT(seen, 100u);  // the case did exercise contacts
}

}  // namespace
}  // namespace engine
