/*
 * Checks the state machine by the order in which it calls its actions. Each test action writes its
 * label and hook into one shared vector, and comparing the whole vector makes a missing, extra or
 * swapped call fail. The machine is entered by Begin or ChangeToState, driven by the three tick
 * passes, and moved on by SendEvent through transitions. Hooks can carry a lambda that changes the
 * state or the action list in the middle of a pass, which produces the nested cases. Misuse is
 * judged by the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/FSM.h"
#include "support/GameFixture.h"

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

// Writes "name:Hook" for every hook; an optional extra runs after the note.
class RecordingAction : public FSMAction {
public:
    // The owner given here does not put the action on a state; a test still has to call AddAction.
    // `calls` is held by reference, so the vector must outlive the action, as the fixture member
    // outlives a test's locals.
    RecordingAction(FSMState* owner, std::string label, std::vector<std::string>& calls)
        : FSMAction(owner), label_(std::move(label)), calls_(calls) {}

    void OnEnter() override { Note("Enter", onEnter); }
    void OnUpdate() override { Note("Update", onUpdate); }
    void OnLateUpdate() override { Note("Late", nullptr); }
    void OnFixedUpdate() override { Note("Fixed", nullptr); }
    void OnExit() override { Note("Exit", onExit); }

    // Read when the hook fires, so a test may set them after AddAction. An empty one is skipped,
    // and the late and fixed hooks have none.
    std::function<void()> onEnter, onUpdate, onExit;

private:
    void Note(const char* hook, const std::function<void()>& extra) {
        // The note comes before the extra. A state change made by the extra therefore appears
        // behind the hook that caused it, as in "First:Enter", "First:Exit".
        calls_.push_back(label_ + ":" + hook);
        if (extra) extra();
    }
    std::string label_;
    std::vector<std::string>& calls_;
};

class FSMTest : public game::testing::GameTest {
protected:
    // Takes Warning and everything above it, so errors are in the list too, in the order they were
    // logged.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines)
            if (line.level >= engine::LogLevel::Warning) out.push_back(line.text);
        return out;
    }

    // The name is part of the text logged when an event finds no transition.
    FSM machine{"Game FSM"};
    std::vector<std::string> calls;
};

TEST_F(FSMTest, PassesRunOnTheCurrentStateOnlyAndNothingBeforeTheFirstChange) {
    FSMState* empty = machine.AddState(0);
    FSMState* busy = machine.AddState(1);
    RecordingAction a(busy, "A", calls);
    busy->AddAction(&a);

    // With no state entered, the three passes must do nothing. `calls` is compared only at the
    // end, where a stray hook from here would stand in front of "A:Enter".
    machine.Tick();
    machine.LateTick();
    machine.FixedTick();
    EXPECT_EQ(machine.currentState(), nullptr);
    machine.ChangeToState(empty);  // a state without actions: entering, passes and leaving do nothing
    machine.Tick();
    machine.ChangeToState(busy);
    machine.Tick();
    machine.LateTick();
    machine.FixedTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Enter", "A:Update", "A:Late", "A:Fixed"}));
    EXPECT_EQ(machine.GetCurrentState(), 1);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(FSMTest, MisuseIsLoggedWithItsExactTextAndChangesNothing) {
    FSMState* first = machine.AddState(2);
    RecordingAction a(first, "A", calls);
    first->AddAction(&a);
    FSMState* other = machine.AddState(3);

    // A duplicate id gives null and leaves the earlier state in place. An unknown id given to
    // Begin leaves the machine without a current state.
    EXPECT_EQ(machine.AddState(2), nullptr);
    machine.Begin(9);
    EXPECT_EQ(machine.currentState(), nullptr);
    machine.Begin(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Enter"}));  // the first state 2 stayed in the table
    // The same event is sent before and after its transition exists: first it is logged and the
    // state stays 2, later it leads to 3.
    machine.SendEvent(7);
    EXPECT_EQ(machine.GetCurrentState(), 2);
    first->AddTransition(7, other);
    // Refused because 7 is already taken. Had it replaced the first transition, the event would
    // lead back to 2 instead of 3.
    first->AddTransition(7, first);
    machine.SendEvent(7);
    EXPECT_EQ(machine.GetCurrentState(), 3);  // the first transition for 7 was kept

    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "The FSM already contains: 2",
                              "The FSM doesn't contain: 9",
                              "The current state 2 of FSM Game FSM has no transition for event 7",
                              "state 2 already contains transition for 7",
                          }));
    EXPECT_EQ(log.lines.back().level, engine::LogLevel::Error);
}

TEST_F(FSMTest, ActionsAreAddedOnceAndForeignOnesWithAWarning) {
    FSMState* state = machine.AddState(0);
    FSMState* elsewhere = machine.AddState(1);
    RecordingAction mine(state, "Mine", calls);
    RecordingAction foreign(elsewhere, "Foreign", calls);
    state->AddAction(&mine);
    state->AddAction(&mine);
    // Unlike the duplicate above, an action owned by another state is warned about but still
    // added, so its Enter hook runs.
    state->AddAction(&foreign);
    machine.Begin(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"Mine:Enter", "Foreign:Enter"}));
    // The texts carry the class name and not the label, so both read RecordingAction.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"This state already contains RecordingAction",
                                                    "This state doesn't own RecordingAction"}));
    EXPECT_TRUE(state->RemoveAction(&foreign));
    // The second removal finds nothing and says so by returning false; the list keeps only `mine`,
    // and keeps it once.
    EXPECT_FALSE(state->RemoveAction(&foreign));
    EXPECT_EQ(state->GetActions(), (std::vector<FSMAction*>{&mine}));
}

TEST_F(FSMTest, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    FSMState* state = machine.AddState(0);
    RecordingAction a(state, "A", calls), b(state, "B", calls);
    state->AddAction(&a);
    state->AddAction(&b);
    machine.Begin(0);
    calls.clear();
    // The machine takes no short cut when the target is already current. Every exit runs before
    // the first enter.
    machine.ChangeToState(state);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Exit", "B:Exit", "A:Enter", "B:Enter"}));
}

TEST_F(FSMTest, AnActionThatChangesTheStateEndsThePass) {
    FSMState* start = machine.AddState(0);
    FSMState* target = machine.AddState(1);
    RecordingAction first(start, "First", calls), second(start, "Second", calls);
    RecordingAction there(target, "There", calls);
    start->AddAction(&first);
    start->AddAction(&second);
    target->AddAction(&there);
    // The change happens inside the enter pass of `start`. Second is exited although it was never
    // entered, and after There has entered, the interrupted pass must not go on to "Second:Enter".
    first.onEnter = [&] { machine.ChangeToState(target); };
    machine.Begin(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"First:Enter", "First:Exit", "Second:Exit", "There:Enter"}));
    EXPECT_EQ(machine.GetCurrentState(), 1);

    // The same in the per-frame pass, and an action appended during a pass runs in that pass.
    calls.clear();
    RecordingAction late(target, "Late", calls);
    // The list grows while the pass walks over it, so the pass has to notice the new length. Late
    // gets its update without ever getting an Enter.
    there.onUpdate = [&] { target->AddAction(&late); };
    machine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"There:Update", "Late:Update"}));
}

TEST_F(FSMTest, ListenersHearEveryStateEnteredBeforeItsEnterActionsRun) {
    FSMState* start = machine.AddState(0);
    FSMState* target = machine.AddState(1);
    RecordingAction first(start, "First", calls), there(target, "There", calls);
    start->AddAction(&first);
    target->AddAction(&there);
    // The listener writes to the same vector as the actions, which makes its place among their
    // hooks visible.
    machine.onStateEntered.Add([&](int id) { calls.push_back("entered " + std::to_string(id)); });
    first.onEnter = [&] { machine.ChangeToState(target); };
    machine.Begin(0);
    // The change made by an enter action is heard after the state that made it.
    EXPECT_EQ(calls, (std::vector<std::string>{"entered 0", "First:Enter", "First:Exit", "entered 1",
                                               "There:Enter"}));
    calls.clear();
    // Entering the current state again is announced like any other change.
    machine.ChangeToState(target);
    machine.Begin(7);  // unknown: nothing entered
    EXPECT_EQ(calls, (std::vector<std::string>{"There:Exit", "entered 1", "There:Enter"}));
}

TEST_F(FSMTest, AChangeFromAnExitActionIsACompleteNestedChange) {
    FSMState* leaving = machine.AddState(0);
    FSMState* nested = machine.AddState(1);
    FSMState* outer = machine.AddState(2);
    RecordingAction l1(leaving, "L1", calls), l2(leaving, "L2", calls);
    RecordingAction n(nested, "N", calls), o(outer, "O", calls);
    leaving->AddAction(&l1);
    leaving->AddAction(&l2);
    nested->AddAction(&n);
    outer->AddAction(&o);
    bool diverted = false;
    l1.onExit = [&] {
        // std::exchange returns the old value, so only the first exit diverts. The nested change
        // runs this hook again; without the flag it would change state again and recurse without
        // end.
        if (!std::exchange(diverted, true)) machine.ChangeToState(nested);
    };
    machine.Begin(0);
    calls.clear();

    machine.ChangeToState(outer);
    // The nested change runs the leaving state's exits again from the first and enters N; the outer exit
    // pass then stops, and the outer change enters its own target. N is never exited.
    EXPECT_EQ(calls, (std::vector<std::string>{"L1:Exit", "L1:Exit", "L2:Exit", "N:Enter", "O:Enter"}));
    EXPECT_EQ(machine.GetCurrentState(), 2);
}

}  // namespace
