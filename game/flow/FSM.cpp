/*
 * Runs a machine whose states hold actions: a pass walks a state's list and applies one hook to
 * each action. An event goes from a state to its machine, which looks up the current state's
 * transition and, when there is one, changes state: exit pass, switch, notification, enter pass.
 * The machine owns its states, while actions and destinations are plain pointers that must stay
 * valid while a state holds them.
 */
#include "game/flow/FSM.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"

namespace Common::FSM {
namespace {
void EnterProcessor(FSMAction& action) {
    action.OnEnter();
}
void UpdateProcessor(FSMAction& action) {
    action.OnUpdate();
}
void LateUpdateProcessor(FSMAction& action) {
    action.OnLateUpdate();
}
void FixedUpdateProcessor(FSMAction& action) {
    action.OnFixedUpdate();
}
void ExitProcessor(FSMAction& action) {
    action.OnExit();
}
}  // namespace

std::string FSMAction::ToString() const {
    // typeid on a dereferenced polymorphic object gives the runtime type, so a derived action is
    // named without overriding this.
    return engine::DemangledName(typeid(*this));
}

void FSMState::AddTransition(int id, FSMState* destinationState) {
    if (transitionMap_.contains(id)) {
        engine::Log::Error("state " + std::to_string(id_) + " already contains transition for " +
                           std::to_string(id));
        return;
    }
    transitionMap_.emplace(id, destinationState);
}

FSMState* FSMState::GetTransition(int eventId) const {
    const auto it = transitionMap_.find(eventId);
    return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        engine::Log::Warning("This state already contains " + action->ToString());
        return;
    }
    // A foreign owner is only warned about: the action is still added, and its GetOwner keeps
    // returning the other state.
    if (action->GetOwner() != this) engine::Log::Warning("This state doesn't own " + action->ToString());
    actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
    const auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return false;
    actions_.erase(it);
    return true;
}

void FSMState::SendEvent(int eventId) {
    // The machine answers for its current state, so the transition followed is not this state's
    // when another one is current.
    owner_->SendEvent(eventId);
}

FSMState* FSM::AddState(int id) {
    if (stateMap_.contains(id)) {
        engine::Log::Warning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    // The map holds the state through a unique_ptr, so the returned pointer stays valid when later
    // states make the map rehash.
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* raw = state.get();
    stateMap_.emplace(id, std::move(state));
    return raw;
}

void FSM::Begin(int stateId) {
    const auto it = stateMap_.find(stateId);
    if (it == stateMap_.end()) {
        engine::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    assert(state && "ChangeToState needs a target");
    // The exit pass runs while currentState_ is still the old state, so exit actions that ask the
    // machine see the state being left.
    if (currentState_) ExitState(currentState_);
    currentState_ = state;
    onStateEntered.Invoke(state->GetId());
    EnterState(state);
}

void FSM::EnterState(FSMState* state) {
    ProcessStateAction(state, &EnterProcessor);
}

void FSM::ExitState(FSMState* state) {
    ProcessStateAction(state, &ExitProcessor);
}

void FSM::Tick() {
    if (currentState_) ProcessStateAction(currentState_, &UpdateProcessor);
}

void FSM::LateTick() {
    if (currentState_) ProcessStateAction(currentState_, &LateUpdateProcessor);
}

void FSM::FixedTick() {
    if (currentState_) ProcessStateAction(currentState_, &FixedUpdateProcessor);
}

void FSM::SendEvent(int eventId) {
    if (FSMState* destination = ResolveTransition(eventId)) {
        ChangeToState(destination);
        return;
    }
    engine::Log::Warning("The current state " + std::to_string(GetCurrentState()) + " of FSM " + name_ +
                         " has no transition for event " + std::to_string(eventId));
}

int FSM::GetCurrentState() const {
    assert(currentState_ && "the machine has no current state yet");
    return currentState_->GetId();
}

void FSM::ProcessStateAction(FSMState* state, StateActionProcessor processor) {
    std::vector<FSMAction*>& actions = state->GetActions();
    if (actions.empty()) return;
    // The pass is tied to the machine's current state, not to the argument: when an action changes
    // the state, the actions after it belong to a state already left and are skipped.
    FSMState* const passState = currentState_;
    // The count is read again after every action: actions added during the pass run in it too.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (currentState_ != passState) return;
        processor(*actions[i]);
    }
}

FSMState* FSM::ResolveTransition(int eventId) const {
    assert(currentState_ && "the machine has no current state yet");
    return currentState_->GetTransition(eventId);
}

}  // namespace Common::FSM
