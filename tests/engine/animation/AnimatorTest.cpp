/*
 * Drives Animators frame by frame and checks poses, events, state behaviours, parameters, layers
 * and sleep. Each test writes a small controller file, or uses the fixture's Runner, builds a rig
 * with Make, advances the world with Frames and then reads the arm's transform and the recorded
 * calls. Receiver and StateLog keep static records shared by all rigs, which the fixture clears
 * for each test. Play only requests a state; the change itself happens in the animator's next
 * update, so most checks follow a Frames call.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Resources.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace engine {
namespace {

using testing::AnimationTest;
using testing::Receiver;
using testing::StateLog;
using Strings = std::vector<std::string>;

constexpr double kStep = 0.25;  // exact in binary, so curve values and event times compare exactly

TEST_F(AnimationTest, LoopingStateMovesTheChildAlongItsCurveAndFiresEventsOncePerLoop) {
    // The events are listed out of time order, two of them share 0.5 s, and one names an operation
    // the Receiver does not bind.
    Controller("Swing", R"({"layers": [{"name": "Base", "states": [{"name": "swing animnew", "clip": {
        "length": 1, "loop": true,
        "curves": [{"path": "Arm", "property": "position.y", "keys": [[0, 0], [0.5, 2], [1, -2]]}],
        "events": [{"time": 1, "operation": "Lap"}, {"time": 0.5, "operation": "Count", "arg": 3},
                   {"time": 0, "operation": "Say", "arg": "go"}, {"time": 0.5, "operation": "len"}]}}]}]})");
    Rig rig = Make("Swing");
    rig.arm->SetLocalPosition({0.5f, 1, 0});

    struct Sample {
        int frames;
        float y;
    };
    // The frames add up to 0.25, 0.5, 0.75 and 1.25 s. At 0.75 the curve is halfway from 2 to -2,
    // so y is 0; 1.25 is 0.25 into the second loop, so y is 1 again.
    for (const Sample& s : {Sample{1, 1}, Sample{1, 2}, Sample{1, 0}, Sample{2, 1}}) {
        Frames(s.frames, kStep);
        EXPECT_FLOAT_EQ(rig.arm->localPosition().y, s.y) << "at " << world.time().time << " s";
    }
    EXPECT_FLOAT_EQ(rig.arm->localPosition().x, 0.5f);  // an axis no curve drives is left alone
    // A new x set while the clip plays must survive too, so the animator may not write back the x
    // it first found.
    rig.arm->SetLocalPosition({3, 1, 0});
    Frames(7, kStep);  // to 3 s: three whole loops
    EXPECT_FLOAT_EQ(rig.arm->localPosition().x, 3);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("swing animnew"));
    // normalizedTime counts whole loops and does not wrap to 0: 12 frames of 0.25 s on a
    // one-second clip give 3.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3);

    // The start event fires as the state begins and again at each loop, after the loop's end event.
    EXPECT_EQ(rig.receiver->calls, (Strings{"Say:go", "Count:3", "Lap", "Say:go", "Count:3", "Lap", "Say:go",
                                            "Count:3", "Lap", "Say:go"}));
    // An event without a matching method is logged and does not stop the others due at the same
    // time.
    EXPECT_TRUE(log.Contains("AnimationEvent 'len' on 'Hammer' has no receiver!"));
}

TEST_F(AnimationTest, AStepAcrossSeveralLoopsFiresTheEventOncePerLoopCrossed) {
    Controller("Spin", R"({"layers": [{"name": "Base", "states": [{"name": "SpikeAnim", "clip": {
        "length": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "Hit"}]}}]}]})");
    Rig rig = Make("Spin");
    // The speed multiplies the frame's time, so one frame covers five loops of this half-second
    // clip.
    rig.animator->speed = 10;
    Frames(1, kStep);  // 2.5 s of clip time: 0.25, 0.75, ..., 2.25
    EXPECT_EQ(rig.receiver->CountOf("Hit"), 5);
    Frames(1, kStep);
    // The second frame goes on from 2.5 s and meets the event at 2.75 to 4.75, so none is lost or
    // repeated where the two frames join.
    EXPECT_EQ(rig.receiver->CountOf("Hit"), 10);
}

TEST_F(AnimationTest, NonLoopingClipHoldsItsEndAndRotationsKeepTheAxesTheyDoNotDrive) {
    Controller("Drop", R"({"layers": [{"name": "Base", "states": [{"name": "Drop", "clip": {"length": 1,
        "curves": [{"path": "Arm", "property": "position.x", "keys": [[0, 0], [1, 4]]},
                   {"path": "Arm", "property": "scale.x", "interpolation": "step", "keys": [[0, 1], [0.5, 3]]},
                   {"path": "Arm", "property": "rotation.x", "keys": [[0, 0], [1, 180]]},
                   {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]}],
        "events": [{"time": 1, "operation": "Hit"}]}}]}]})");
    Rig rig = Make("Drop");
    rig.arm->SetLocalEulerAngles({0, 30, 0});
    // Make has already attached the controller, so the yaw set afterwards counts as the base pose
    // only once Rebind has read the arm again.
    rig.animator->Rebind();  // the turned arm is the pose to keep

    struct Sample {
        float x, scaleX, pitch;
    };
    // At 0.25, 0.5 and 0.75 s the linear curves give x = 4t and pitch = 180t, while the stepped
    // scale jumps from 1 to 3 exactly at 0.5.
    for (const Sample& s : {Sample{1, 1, 45}, Sample{2, 3, 90}, Sample{3, 3, 135}}) {
        Frames(1, kStep);
        EXPECT_FLOAT_EQ(rig.arm->localPosition().x, s.x);
        EXPECT_FLOAT_EQ(rig.arm->localScale().x, s.scaleX);
        // Past 90 degrees of pitch the angles read back differ; the yaw of 30 must survive all the same.
        EXPECT_EQ(rig.arm->localRotation(), Quaternion::Euler(s.pitch, 30, 0)) << "pitch " << s.pitch;
    }
    // Eight frames in all make 2 s on a one-second clip, so the pose must stay at the last keys.
    Frames(5, kStep);
    EXPECT_FLOAT_EQ(rig.arm->localPosition().x, 4);
    EXPECT_EQ(rig.arm->localRotation(), Quaternion::Euler(180, 30, 0));
    // A curve without a path drives the animator's own object.
    EXPECT_EQ(rig.root->transform()->localRotation(), Quaternion::Euler(0, 0, 90));
    // The end event fires when the time reaches 1 s and not again while the clip holds its end.
    EXPECT_EQ(rig.receiver->CountOf("Hit"), 1);
    const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    // The time runs on past the end although the pose stands still.
    EXPECT_FLOAT_EQ(info.normalizedTime, 2);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1);
}

TEST_F(AnimationTest, BehavioursSeeEnterUpdateAndExitAndTheMachineExit) {
    Rig rig = Make("Runner");
    Frames(2, kStep);
    // RUN is entered in the first update, not when the controller is set.
    EXPECT_EQ(StateLog::calls, (Strings{"run:Enter:RUN#1"}));
    // The frame that enters a state also updates it, so two frames give two updates.
    EXPECT_EQ(StateLog::updates, 2);

    rig.animator->Play("JUMP");
    EXPECT_EQ(StateLog::calls.size(), 1u);  // entering waits for the animator's update
    Frames(1, kStep);
    Frames(1, kStep);  // JUMP reaches its end; its exit-time transition goes back to RUN at once
    EXPECT_EQ(StateLog::calls, (Strings{"run:Enter:RUN#1", "run:Exit:RUN#1", "jump:Enter:JUMP#1",
                                        "jump:Exit:JUMP#1", "run:Enter:RUN#2"}));
    // One update a frame, even in the last one, where JUMP was left and RUN entered.
    EXPECT_EQ(StateLog::updates, 4);

    StateLog::calls.clear();
    // Disabling leaves the state: it gets its exit and then the machine exit. Enabling starts
    // again in the default state with the same behaviour instance, hence RUN#3 after RUN#2.
    rig.animator->SetEnabled(false);
    Frames(1, kStep);
    rig.animator->SetEnabled(true);
    Frames(1, kStep);
    // Stopping also leaves the state at once, and the animator then stays without one, adding no
    // calls, until Play asks for a state.
    rig.animator->StopPlayback();
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    Frames(1, kStep);
    rig.animator->Play("JUMP");
    Frames(1, kStep);
    world.Destroy(rig.root);
    Frames(1, 0.125);  // short of JUMP's end, so the destruction is what leaves it
    // The machine exit follows the state's exit and reaches only the behaviours of the state being
    // left, so "run" and "jump" never report it together.
    EXPECT_EQ(StateLog::calls,
              (Strings{"run:Exit:RUN#2", "run:MachineExit@0", "run:Enter:RUN#3", "run:Exit:RUN#3",
                       "run:MachineExit@0", "jump:Enter:JUMP#2", "jump:Exit:JUMP#2", "jump:MachineExit@0"}));
}

TEST_F(AnimationTest, ReRequestingThePlayingStateLetsItPlayOnUnlessATimeIsGiven) {
    Rig rig = Make("Runner");
    Frames(2, kStep);
    // RUN is already playing and no time is given, so the request changes nothing: three frames
    // give 0.75.
    rig.animator->Play("RUN");
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Frames(2, kStep);
    rig.animator->Play(Animator::StringToHash("RUN"), 0);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);  // past one loop
    EXPECT_EQ(StateLog::calls, (Strings{"run:Enter:RUN#1"}));

    // An explicit time, even 0, is a real restart: RUN is exited and entered again, and the frame
    // then takes it to 0.25.
    rig.animator->Play("RUN", 0, 0.0f);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(StateLog::calls, (Strings{"run:Enter:RUN#1", "run:Exit:RUN#1", "run:Enter:RUN#2"}));

    // Layer -1 names no particular layer, and the state is still found.
    rig.animator->Play("JUMP", -1, 0.5f);
    AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    // The state info already describes the requested state and its start time, although no update
    // has entered it yet.
    EXPECT_TRUE(info.IsName("JUMP"));
    EXPECT_FALSE(info.IsName("RUN"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);

    // Both requests are refused with a log line, and the pending JUMP must not be lost to them.
    rig.animator->Play("Jmup");
    rig.animator->Play("RUN", 3);
    EXPECT_TRUE(log.Contains("Animator on 'Hammer': state 'Jmup' could not be found"));
    EXPECT_TRUE(log.Contains("Animator on 'Hammer': no layer 3"));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("JUMP"));
}

TEST_F(AnimationTest, ParametersByNameAndByHashAgree) {
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));  // FNV-1a, fixed for good
    Rig rig = Make("Runner");
    Animator& a = *rig.animator;
    const int dead = Animator::StringToHash("Dead"), lane = Animator::StringToHash("Lane"),
              speed = Animator::StringToHash("Speed"), jump = Animator::StringToHash("Jump");
    EXPECT_EQ(a.GetInteger(lane), 1);  // defaults from the file
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(a.GetBool(dead));

    // Values are written by name and read by hash, or the other way round, so both forms must
    // reach the same parameter.
    a.SetBool("Dead", true);
    EXPECT_TRUE(a.GetBool(dead));
    a.SetBool(dead, false);
    EXPECT_FALSE(a.GetBool("Dead"));
    a.SetInteger("Lane", 2);
    EXPECT_EQ(a.GetInteger(lane), 2);
    a.SetFloat(speed, -1.5f);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), -1.5f);
    a.SetTrigger("Jump");
    // A trigger reads as a bool: true while it is set and not yet used.
    EXPECT_TRUE(a.GetBool(jump));
    a.ResetTrigger(jump);
    EXPECT_FALSE(a.GetBool("Jump"));

    // An unknown parameter or a wrong kind is logged and the call ignored.
    a.SetBool("Nope", true);
    a.SetInteger("Dead", 1);
    // A call made by hash is reported as '#' and the number, not by the parameter's name.
    a.SetFloat(lane, 4);
    EXPECT_TRUE(log.Contains("Animator on 'Hammer': parameter 'Nope' does not exist (SetBool)"));
    EXPECT_TRUE(log.Contains("parameter 'Dead' is of kind bool, not int (SetInteger)"));
    EXPECT_TRUE(
        log.Contains("parameter '#" + std::to_string(lane) + "' is of kind int, not float (SetFloat)"));
    // The refused writes left the values as they were before: Dead false and Lane 2.
    EXPECT_FALSE(a.GetBool("Dead"));
    EXPECT_EQ(a.GetInteger("Lane"), 2);
}

TEST_F(AnimationTest, ATriggerWaitsForATransitionThatUsesItAndIsConsumedByIt) {
    Rig rig = Make("Runner");
    Animator& a = *rig.animator;
    Frames(1, kStep);
    a.SetTrigger("Jump");
    Frames(1, kStep);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("JUMP"));
    // The transition that used the trigger has cleared it, or JUMP would be entered again as soon
    // as RUN returned.
    EXPECT_FALSE(a.GetBool("Jump"));

    a.SetTrigger("Jump");  // JUMP has no transition on it: it stays set
    Frames(1, kStep);
    EXPECT_TRUE(a.GetBool("Jump"));
    Frames(1, kStep);  // JUMP ends, RUN begins and takes the waiting trigger in the same update
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("JUMP"));
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_EQ(StateLog::calls.back(), "jump:Enter:JUMP#2");

    a.SetBool("Dead", true);
    // DEAD is entered at time 0 in the first of these frames, and the other two add 0.25 each. A
    // restart in any frame would bring the time back to 0 and fail the check for 0.5.
    Frames(3, kStep);  // the any-state transition does not restart DEAD while Dead stays true
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("DEAD"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);  // a state without a clip lasts one second
}

TEST_F(AnimationTest, LayersBlendOverTheBaseByWeight) {
    // Over drives the whole position at half weight, Base only x, so each axis has a different
    // value underneath.
    Controller("Blend", R"({"layers": [
        {"name": "Base", "states": [{"name": "Hold", "clip": {"length": 1, "loop": true,
            "curves": [{"path": "Arm", "property": "position.x", "keys": [[0, 2]]}]}}]},
        {"name": "Over", "weight": 0.5, "states": [{"name": "Lift", "clip": {"length": 1, "loop": true,
            "curves": [{"path": "Arm", "property": "position", "keys": [[0, [6, 4, 0]]]}]}}]}]})");
    Rig rig = Make("Blend");
    Animator& a = *rig.animator;
    EXPECT_EQ(a.GetLayerIndex("Over"), 1);
    // At weight 0.5, x is halfway from 2 to 6, so 4, and y is halfway from 1 to 4, so 2.5.
    Frames(1, kStep);
    // x blends over the base layer's 2; y, which the base does not animate, over the arm's own 1.
    EXPECT_EQ(rig.arm->localPosition(), Vector3(4, 2.5f, 0));
    a.SetLayerWeight(1, 7);
    // Weights are limited to 1, so 7 acts as full weight and the layer replaces what lies below
    // it.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1);
    Frames(1, kStep);
    EXPECT_EQ(rig.arm->localPosition(), Vector3(6, 4, 0));
    a.SetLayerWeight(1, 0);
    a.SetLayerWeight(0, 0);
    Frames(1, kStep);
    // The base layer's weight cannot be lowered: the 0 is ignored, and with Over at 0 the base's x
    // of 2 shows again.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
    EXPECT_EQ(rig.arm->localPosition(), Vector3(2, 4, 0));  // y is no longer animated: it stays
}

TEST_F(AnimationTest, EventHandlersMayDestroyStopOrSwitchDuringTheEvent) {
    // Hit and Count are due at the same moment, so whatever the Hit handler does must also hold
    // back a Count that is already due.
    Controller("Trap", R"({"layers": [{"name": "Base", "states": [
        {"name": "Swing", "clip": {"length": 1, "loop": true, "events": [
            {"time": 0.5, "operation": "Hit"}, {"time": 0.5, "operation": "Count", "arg": 1},
            {"time": 0.75, "operation": "Lap"}]}},
        {"name": "Rest", "clip": {"length": 1, "events": [{"time": 0, "operation": "Say", "arg": "rest"}]}}]}]})");
    Controller("Still", R"({"layers": [{"name": "Base", "states": [{"name": "Still"}]}]})");
    struct Case {
        const char* what;
        std::function<void(Animator&)> onHit;
        Strings calls;
    };
    // "restart" begins at 0.6, past Hit and Count, so only Lap follows; "play" moves to Rest,
    // whose event at time 0 fires on entry.
    const Case cases[] = {
        {"destroy", [this](Animator& a) { world.Destroy(a.gameObject()); }, {"Hit"}},
        {"disable", [](Animator& a) { a.SetEnabled(false); }, {"Hit"}},
        {"stop", [](Animator& a) { a.StopPlayback(); }, {"Hit"}},
        {"play", [](Animator& a) { a.Play("Rest"); }, {"Hit", "Say:rest"}},
        {"restart", [](Animator& a) { a.Play("Swing", 0, 0.6f); }, {"Hit", "Lap"}},
        {"controller", [](Animator& a) { a.SetController("Still"); }, {"Hit"}},
    };
    for (const Case& c : cases) {
        // The shared list is checked instead of the receiver's own, because the "destroy" case
        // removes the receiver before the check.
        Receiver::heard.clear();
        Rig rig = Make("Trap");
        // The Ref turns empty once the object is gone, which the plain pointer in the rig cannot
        // show.
        Ref<GameObject> root = rig.root;
        // The handler is taken out before it runs, so it acts on Hit alone and not on the calls
        // after it.
        rig.receiver->onCall = [&c, &rig](Receiver&) { c.onHit(*rig.animator); };
        Frames(4, kStep);  // Hit and Count at 0.5 s, Lap at 0.75 s
        EXPECT_EQ(Receiver::heard, c.calls) << c.what;
        // The "destroy" case has already removed its rig; the others are removed here so that they
        // do not play on into the next case.
        if (root) world.Destroy(rig.root);
        Frames(1, kStep);
        EXPECT_FALSE(root) << c.what;
    }
}

TEST_F(AnimationTest, AHandlerThatRestartsItsStateForeverIsCutOffEachUpdate) {
    Controller("Echo", R"({"layers": [{"name": "Base", "states": [
        {"name": "Echo", "clip": {"length": 1, "events": [{"time": 0, "operation": "Say", "arg": "echo"}]}}]}]})");
    Rig rig = Make("Echo");
    // The function refers to itself and to the rig by reference, so both must outlive the frames
    // below. It has to set itself again on every call, as the receiver empties onCall first.
    std::function<void(Receiver&)> echo = [&](Receiver& r) {
        r.onCall = echo;
        rig.animator->Play("Echo", 0, 0.0f);  // back to the start, where the event is due again
    };
    rig.receiver->onCall = echo;
    Frames(1, kStep);
    // Each restart makes the event at time 0 due again inside the same update; after 16 rounds the
    // layer gives up until the next one.
    EXPECT_EQ(Receiver::heard.size(), 16u);
    EXPECT_TRUE(log.Contains("Animator on 'Hammer': layer 'Base' changed state too often in one update"));
    Frames(1, kStep);
    // The limit counts anew in each update, so the second frame adds another 16.
    EXPECT_EQ(Receiver::heard.size(), 32u);
}

TEST_F(AnimationTest, TemplateCopiesPlayOnTheirOwnWithTheirOwnBehaviours) {
    content.Write("resources/Hazards/Runner.json", R"({"objects": [{"name": "Runner",
        "components": [{"type": "Receiver"}, {"type": "Animator", "fields": {"controller": "Runner", "speed": 2}}],
        "children": [{"name": "Arm"}]}]})");
    // The loaded object is only the template; the two animators under test belong to the copies
    // made from it.
    GameObject* original = world.resources().Load("Hazards/Runner");
    ASSERT_NE(original, nullptr);
    auto* first = world.Instantiate(*original)->GetComponent<Animator>();
    auto* second = world.Instantiate(*original)->GetComponent<Animator>();
    ASSERT_NE(first->controller(), nullptr);
    EXPECT_EQ(first->controller(), second->controller());  // read once per world
    EXPECT_FLOAT_EQ(second->speed, 2);
    first->Play("JUMP");
    // At speed 2 a frame of 0.125 s is 0.25 s of clip time: half of JUMP for the first copy, a
    // quarter of RUN for the second.
    Frames(1, 0.125);
    EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("JUMP"));
    EXPECT_TRUE(second->GetCurrentAnimatorStateInfo(0).IsName("RUN"));
    EXPECT_FLOAT_EQ(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    Frames(1, 0.125);  // the first copy's JUMP ends and it enters RUN: its own RUN behaviour's first enter
    // Both RUN entries read #1, so each copy counts with its own behaviour; a shared one would
    // give #2 at the end.
    EXPECT_EQ(StateLog::calls,
              (Strings{"jump:Enter:JUMP#1", "run:Enter:RUN#1", "jump:Exit:JUMP#1", "run:Enter:RUN#1"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The twin has the same controller and never sleeps, so it shows what time, events and pose the
// sleeper should have.
TEST_F(AnimationTest, AsleepItKeepsItsTimeAndEventsAndWakesInThePoseItHasComeTo) {
    Controller("Swing", R"({"layers": [{"name": "Base", "states": [{"name": "Swing", "clip": {
        "length": 1, "loop": true,
        "curves": [{"path": "Arm", "property": "position.y", "keys": [[0, 0], [0.5, 2], [1, -2]]},
                   {"path": "Arm", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}],
        "events": [{"time": 0.5, "operation": "Hit"}]}}]}]})");
    Rig sleeper = Make("Swing");
    Rig twin = Make("Swing");
    Frames(1, kStep);
    sleeper.root->SetSleeping(true);
    // Six frames make 1.5 s, so Hit is due twice, at 0.5 and 1.5 s, and the sleeper must have
    // received both although its arm has not moved since 0.25 s.
    Frames(5, kStep);
    EXPECT_FLOAT_EQ(sleeper.arm->localPosition().y, 1);  // the pose stands still
    EXPECT_EQ(sleeper.receiver->CountOf("Hit"), twin.receiver->CountOf("Hit"));
    // Waking applies the current pose at once, without waiting for a frame: halfway through the
    // second loop, y is 2 and the turn is 45 degrees.
    sleeper.root->SetSleeping(false);
    EXPECT_EQ(sleeper.arm->localPosition(), twin.arm->localPosition());
    EXPECT_EQ(sleeper.arm->localRotation(), twin.arm->localRotation());
    // Three more frames reach 2.25 s and cross the end of a loop, which shows that the two stay in
    // step after waking.
    Frames(3, kStep);
    EXPECT_EQ(sleeper.arm->localRotation(), twin.arm->localRotation());
}

}  // namespace
}  // namespace engine
