// A small finite-state machine: states by integer id, each with an ordered list of actions and a table of
// transitions by event id. It never runs by itself: its owner changes its state and calls its passes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace Common::FSM {

class FSM;
class FSMState;

// The base of every action: the hooks do nothing unless a concrete action overrides them.
class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner_(owner) {}
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    FSMState* GetOwner() const { return owner_; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    // The action's text form in warnings: its class name unless an action says otherwise.
    virtual std::string ToString() const;

private:
    FSMState* owner_;
};

// What a pass applies to each action of a state. Plain functions, so that passes allocate nothing.
using StateActionProcessor = void (*)(FSMAction&);

class FSMState {
public:
    FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // A second transition for the same event is logged as an error; the first one stays.
    void AddTransition(int id, FSMState* destinationState);
    // The destination for the event, or nullptr when this state has no transition for it.
    FSMState* GetTransition(int eventId) const;
    // Appends the action (not owned); the same action twice is logged and not added again.
    void AddAction(FSMAction* action);
    // True when the action was in the list and was removed.
    bool RemoveAction(FSMAction* action);
    std::vector<FSMAction*>& GetActions() { return actions_; }
    // Forwards to the owner machine.
    void SendEvent(int eventId);
    int GetId() const { return id_; }

private:
    int id_;
    FSM* owner_;
    std::unordered_map<int, FSMState*> transitionMap_;
    std::vector<FSMAction*> actions_;
};

class FSM {
public:
    explicit FSM(std::string name) : name_(std::move(name)) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // Told with the state's id each time a state becomes the current one, before its enter actions run:
    // when an enter action changes the state again, listeners hear the states in the order entered.
    engine::Event<int> onStateEntered;

    const std::string& Name() const { return name_; }
    // The new state, or nullptr (logged) when the id is taken.
    FSMState* AddState(int id);
    // Changes to the state of that id; an unknown id is logged and changes nothing.
    void Begin(int stateId);
    // Leaves the current state (if any) and enters `state`, even when it is the current one.
    void ChangeToState(FSMState* state);
    // Runs the enter pass on `state`.
    void EnterState(FSMState* state);
    // The per-frame, late and physics-step passes over the current state; nothing before the first change.
    void Tick();
    void LateTick();
    void FixedTick();
    // Follows the current state's transition for the event; none is logged and changes nothing.
    // Needs a current state.
    void SendEvent(int eventId);
    // The current state's id; needs a current state.
    int GetCurrentState() const;
    FSMState* currentState() const { return currentState_; }

private:
    // Applies the processor to each action of the state, stopping as soon as the machine's state changes.
    void ProcessStateAction(FSMState* state, StateActionProcessor processor);
    void ExitState(FSMState* state);
    FSMState* ResolveTransition(int eventId) const;

    std::string name_;
    FSMState* currentState_ = nullptr;
    std::unordered_map<int, std::unique_ptr<FSMState>> stateMap_;
};

}  // namespace Common::FSM
