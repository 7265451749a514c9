/*
 * Checks how controller JSON becomes an AnimatorController, and what an Animator does when that
 * fails. The tests write files through the fixture's Controller, then either build a rig that
 * loads them by name or ask the world's AnimatorControllers directly. A file that is malformed, or
 * whose curve paths do not fit the object, leaves the animator without a controller, and the
 * reason goes to the log. The last test reads one full file and compares each part with the JSON,
 * including the reordering done while loading.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace engine {
namespace {

using testing::AnimationTest;

// A one-layer controller with `states` (the inside of the list) and `extra` top-level members.
std::string OneLayer(const std::string& states, const std::string& extra = "") {
    // `extra` is pasted directly before "layers", so when it is not empty it must end with its own
    // comma, as in "clips": {...}, followed by the layers.
    return "{" + extra + R"("layers": [{"name": "Base", "states": [)" + states + "]}]}";
}

// Runs each malformed text through a file of its own and expects a null controller and exactly one
// log line holding the reason.
TEST_F(AnimationTest, MalformedControllersAreLoggedOnceAndLeaveTheAnimatorIdle) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A valid state, so that in the cases using it the fault lies elsewhere; listed twice, it is
    // the duplicate name.
    const std::string run = R"({"name": "RUN"})";
    const Case cases[] = {
        {R"({"layers": [)", "not valid JSON"},
        {"{}", "a controller needs at least one layer"},
        {R"({"layers": [{"name": "Base", "default": "Jmup", "states": [{"name": "RUN"}]}]})",
         "layer 'Base': unknown state 'Jmup'"},
        {OneLayer(R"({"name": "RUN", "behaviours": [{"type": "Nope"}]})"),
         "layer 'Base': state 'RUN': behaviour 0 (Nope): unknown behaviour type 'Nope'"},
        {OneLayer(R"({"name": "RUN", "behaviours": [{"type": "StateLog", "fields": {"label": 3}}]})"),
         "state 'RUN': behaviour 0 (StateLog): field 'label': expected a text, found 3"},
        {OneLayer(R"({"name": "RUN", "clip": "Rnu"})"), "state 'RUN': unknown clip 'Rnu'"},
        {OneLayer(R"({"name": "RUN", "sped": 2})"), "state 'RUN': unknown key 'sped'"},
        {OneLayer(run + "," + run), "state 'RUN': the name is used twice"},
        {OneLayer(R"({"name": "RUN", "speed": -1})"), "\"speed\" must be from 0 to 100"},
        // A loop this short, or played this fast, would pass through its events without end each frame.
        {OneLayer(R"({"name": "RUN", "speed": 1e30})"), "\"speed\" must be from 0 to 100"},
        {OneLayer(run, R"("clips": {"Run": {"length": 1e-30, "loop": true}},)"),
         "clip 'Run': \"length\" must be from 0.01 to 3600 seconds"},
        {OneLayer(run, R"("clips": {"Run": {"length": 1, "events": [{"time": 2, "operation": "Hit"}]}},)"),
         "clip 'Run': event 0 ('Hit'): its time lies outside the clip"},
        {OneLayer(run, R"("clips": {"Run": {"length": 0}},)"), "clip 'Run': \"length\" must be from 0.01"},
        {OneLayer(
             run,
             R"("clips": {"Run": {"length": 1, "curves": [{"property": "colour", "keys": [[0, 1]]}]}},)"),
         "clip 'Run': curve 0: \"property\" must be position, rotation or scale"},
        {OneLayer(run,
                  R"("clips": {"Run": {"length": 1, "curves": [{"property": "scale", "keys": [[0, 1]]}]}},)"),
         "a key of a whole scale is [time, [x, y, z]]"},
        {OneLayer(run, R"("parameters": [{"name": "Jump", "kind": "trigger", "default": true}],)"),
         "parameter 'Jump': a trigger has no default"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "RUN"}],
             "transitions": [{"from": "RUN", "to": "RUN"}]}]})",
         "transition RUN -> RUN: a transition needs an \"exitTime\" or \"conditions\""},
        {R"({"parameters": [{"name": "Lane", "kind": "int"}], "layers": [{"name": "Base", "states": [{"name": "RUN"}],
             "transitions": [{"from": "*", "to": "RUN", "conditions": [{"parameter": "Lane", "greater": 0.5}]}]}]})",
         "condition on 'Lane': \"greater\" must be an integer"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "RUN"}],
             "transitions": [{"from": "RUN", "to": "RUN", "conditions": [{"parameter": "Jump"}]}]}]})",
         "condition on 'Jump': unknown parameter"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps its log lines apart from those of the other cases, since
        // the log gathers them all.
        const std::string name = "Bad" + std::to_string(index++);
        Controller(name, c.text);
        Rig rig = Make(name);
        Make(name);  // a second animator on the same file does not log it again
        EXPECT_EQ(rig.animator->controller(), nullptr) << c.message;
        int lines = 0;
        // The ".json: " ending is part of the search, so the lines of Bad10 are not counted for
        // Bad1.
        for (const auto& line : log.lines)
            if (line.text.find(name + ".json: ") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.text.find(c.message), std::string::npos) << line.text;
            }
        // Two animators asked for the file, so one line shows that the failed load is remembered;
        // zero would mean that the fault went unreported.
        EXPECT_EQ(lines, 1) << c.message;
    }
    Rig missing = Make("Nowhere");
    EXPECT_TRUE(log.Contains("animation/Nowhere.json: no such animator controller"));

    // Idle animators take every call without harm.
    Frames(2);
    missing.animator->Play("RUN");
    missing.animator->SetTrigger("Jump");
    // A hash of 0 stands for no current state. Play and SetTrigger above had no controller to act
    // on and left nothing behind.
    EXPECT_EQ(missing.animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(missing.animator->layerCount(), 0);
    EXPECT_TRUE(log.Contains("Animator on 'Hammer' has no controller; Play('RUN') is ignored"));
}

TEST_F(AnimationTest, ACurvePathThatNamesNoChildLeavesTheAnimatorIdleUntilRebound) {
    // The rig has a child "Arm" but nothing below it, so the file itself is valid and only the
    // binding to this object fails.
    Controller("Grip", OneLayer(R"({"name": "Grip", "clip": {"length": 1,
        "curves": [{"path": "Arm/Hand", "property": "position.z", "keys": [[0, 5]]}]}})"));
    Rig rig = Make("Grip");
    EXPECT_EQ(rig.animator->controller(), nullptr);
    EXPECT_TRUE(log.Contains("Grip.json: clip 'Grip': curve path 'Arm/Hand' names no child of 'Hammer'"));
    Frames(1);

    GameObject* hand = world.CreateGameObject("Hand");
    hand->transform()->SetParent(rig.arm, false);
    // Rebind looks the curve paths up again, now that "Arm/Hand" exists, and the controller
    // becomes available.
    rig.animator->Rebind();
    ASSERT_NE(rig.animator->controller(), nullptr);
    Frames(1);
    // A curve with a single key gives that key's value at whatever time it is read.
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().z, 5);
}

TEST_F(AnimationTest, ControllerFileIsReadIntoItsParts) {
    // Keys, events and transitions are listed out of their final order on purpose, so the checks
    // below can tell sorting from plain copying.
    Controller("Full", R"({
        "parameters": [{"name": "Lane", "kind": "int", "default": -1}, {"name": "Grounded", "kind": "bool", "default": true}],
        "clips": {"Run": {"length": 0.8, "loop": true,
            "curves": [{"path": "Body/Arm", "property": "rotation.z", "interpolation": "step", "keys": [[0.4, 9], [0, 1]]}],
            "events": [{"time": 0.6, "operation": "Say", "arg": "b"}, {"time": 0.2, "operation": "Count", "arg": 2},
                       {"time": 0.4, "operation": "Scale", "arg": 0.5}]}},
        "layers": [{"name": "Base", "default": "JUMP",
            "states": [{"name": "RUN", "clip": "Run"}, {"name": "JUMP", "clip": "Run", "speed": 2}],
            "transitions": [{"from": "RUN", "to": "JUMP", "conditions": [{"parameter": "Lane", "notEquals": 3}]},
                            {"from": "*", "to": "RUN", "exitTime": 0.5,
                             "conditions": [{"parameter": "Grounded", "is": false}]}]},
                   {"name": "Top", "weight": 0.25, "states": [{"name": "Idle"}]}]})");
    auto controller = world.Get<AnimatorControllers>().Load("Full");
    ASSERT_NE(controller, nullptr);
    // The same pointer comes back from a second Load: the controller is kept and shared, not read
    // again.
    EXPECT_EQ(controller.get(), world.Get<AnimatorControllers>().Load("Full").get());

    ASSERT_EQ(controller->parameters.size(), 2u);
    EXPECT_EQ(controller->parameters[0].defaultInt, -1);
    EXPECT_TRUE(controller->parameters[1].defaultBool);

    const AnimationClip& run = controller->clips[0];
    EXPECT_EQ(run.name, "Run");
    EXPECT_TRUE(run.loop);
    const AnimationCurve& curve = run.curves.at(0);
    EXPECT_EQ(curve.path, "Body/Arm");
    // "rotation.z" is split into the property and an axis index, 2 for z.
    EXPECT_EQ(curve.property, AnimatedProperty::Rotation);
    EXPECT_EQ(curve.axis, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.39f).x, 1);  // keys were put in time order; step holds the first
    // A step curve changes exactly at its key: 0.39 still gives the 1 set at time 0, and 0.4
    // already gives 9. A curve of one axis returns its value in x, even though it drives z.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f).x, 9);
    ASSERT_EQ(run.events.size(), 3u);
    // Sorted by time, the events are Count at 0.2, Scale at 0.4 and Say at 0.6. The argument's
    // type follows the JSON value: integer, float or text.
    EXPECT_EQ(run.events[0].arg, OperationArg(2));
    EXPECT_EQ(run.events[1].arg, OperationArg(0.5f));
    EXPECT_EQ(run.events[2].arg, OperationArg(std::string("b")));

    ASSERT_EQ(controller->layers.size(), 2u);
    const AnimatorLayer& base = controller->layers[0];
    // The default is stored as an index into the states: "JUMP" is the second one, so 1.
    EXPECT_EQ(base.defaultState, 1);
    // Both states name the clip "Run" and share one index; the speed belongs to the state, so JUMP
    // can play it twice as fast.
    EXPECT_EQ(base.states[1].clip, base.states[0].clip);
    EXPECT_FLOAT_EQ(base.states[1].speed, 2);
    ASSERT_EQ(base.transitions.size(), 2u);
    // The file lists RUN -> JUMP first, but the any-state transition is moved ahead of it, so the
    // order in the file does not decide between the two.
    EXPECT_EQ(base.transitions[0].from, AnimatorTransition::kAnyState);  // tried first
    EXPECT_TRUE(base.transitions[0].hasExitTime);
    // "is": false turns the condition into IfNot, which holds while Grounded is false.
    EXPECT_EQ(base.transitions[0].conditions[0].mode, AnimatorCondition::Mode::IfNot);
    EXPECT_EQ(base.transitions[1].conditions[0].mode, AnimatorCondition::Mode::NotEquals);
    EXPECT_FLOAT_EQ(controller->layers[1].weight, 0.25f);
    // Idle names no clip, yet its index is valid and leads to a clip one second long, so code
    // reading a state's clip needs no special case.
    EXPECT_FLOAT_EQ(controller->clips[static_cast<size_t>(controller->layers[1].states[0].clip)].length, 1);
}

}  // namespace
}  // namespace engine
