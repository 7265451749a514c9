// Shared pieces of the animation tests: an event receiver, a state behaviour that records its calls, and
// a world whose content folder the tests write controllers into.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourType.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace engine::testing {

// Receives animation events: records "Name" or "Name:arg" for each call, in `calls` and in `heard` (which
// outlives the receiver).
class Receiver : public Component {
public:
    static inline std::vector<std::string> heard;
    std::vector<std::string> calls;
    // Runs after a call is recorded (taken out first, so it runs once unless it sets itself again).
    std::function<void(Receiver&)> onCall;

    void Hit() { Note("Hit"); }
    void Lap() { Note("Lap"); }
    void Count(int n) { Note("Count:" + std::to_string(n)); }
    void Say(const std::string& text) { Note("Say:" + text); }
    static void BindFields(Fields<Receiver>& f) {
        f.Method("Hit", &Receiver::Hit)
            .Method("Lap", &Receiver::Lap)
            .Method("Count", &Receiver::Count)
            .Method("Say", &Receiver::Say);
    }

    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    void Note(std::string call) {
        heard.push_back(call);
        calls.push_back(std::move(call));
        if (auto handler = std::exchange(onCall, nullptr)) handler(*this);
    }
};

// Records "label:Hook:STATE#n" (n counts this instance's enters); updates are only counted.
class StateLog : public StateMachineBehaviour {
public:
    static inline std::vector<std::string> calls;
    static inline int updates = 0;
    std::string label = "?";
    int enters = 0;

    static void BindFields(Fields<StateLog>& f) { f.Field("label", &StateLog::label); }

    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override {
        ++enters;
        Note("Enter", state);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override { Note("Exit", state); }
    void OnStateMachineExit(Animator&, int layer) override {
        calls.push_back(label + ":MachineExit@" + std::to_string(layer));
    }

private:
    void Note(const char* hook, const AnimatorStateInfo& state) {
        const char* name = state.IsName("RUN") ? "RUN" : state.IsName("JUMP") ? "JUMP" : "?";
        calls.push_back(label + ":" + hook + ":" + name + "#" + std::to_string(enters));
    }
};

class AnimationTest : public WorldTest {
protected:
    // A runner-like controller: RUN loops, JUMP plays once and goes back to RUN, any state dies on Dead.
    static constexpr const char* kRunner = R"({
        "parameters": [{"name": "Jump", "kind": "trigger"}, {"name": "Dead", "kind": "bool"},
                       {"name": "Speed", "kind": "float", "default": 2.5}, {"name": "Lane", "kind": "int", "default": 1}],
        "layers": [{"name": "Base", "default": "RUN",
            "states": [{"name": "RUN", "clip": {"length": 1, "loop": true},
                        "behaviours": [{"type": "StateLog", "fields": {"label": "run"}}]},
                       {"name": "JUMP", "clip": {"length": 0.5},
                        "behaviours": [{"type": "StateLog", "fields": {"label": "jump"}}]},
                       {"name": "DEAD"}],
            "transitions": [{"from": "RUN", "to": "JUMP", "conditions": [{"parameter": "Jump"}]},
                            {"from": "JUMP", "to": "RUN", "exitTime": 1},
                            {"from": "*", "to": "DEAD", "conditions": [{"parameter": "Dead", "is": true}]}]}]})";

    AnimationTest() : WorldTest(content.path()) {
        ComponentType::Register<Receiver>("Receiver");
        Animator::RegisterType();
        StateMachineBehaviourType::Register<StateLog>("StateLog");
        Receiver::heard.clear();
        StateLog::calls.clear();
        StateLog::updates = 0;
        Controller("Runner", kRunner);
    }

    static void Controller(const std::string& name, const std::string& json) {
        content.Write("animation/" + name + ".json", json);
    }

    // "Hammer" with a child "Arm" at (0, 1, 0), a Receiver and an Animator playing `controller`.
    struct Rig {
        GameObject* root;
        Transform* arm;
        Receiver* receiver;
        Animator* animator;
    };
    Rig Make(const std::string& controller) {
        GameObject* root = world.CreateGameObject("Hammer");
        GameObject* arm = world.CreateGameObject("Arm");
        arm->transform()->SetParent(root->transform(), false);
        arm->transform()->SetLocalPosition({0, 1, 0});
        auto* receiver = root->AddComponent<Receiver>();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        return {root, arm->transform(), receiver, animator};
    }

    static inline ContentFolder content;
};

}  // namespace engine::testing
