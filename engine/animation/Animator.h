// The Animator: plays an animator controller on its object. Each frame, in its own Update (so in the
// frame's Update step, in creation order with other components), it advances every layer by the game's
// scaled delta time times `speed`, fires the animation events the playback crossed, takes transitions,
// runs the state behaviours and writes the clips' curves into the transforms of the object and its
// children. Layers after the first blend over it by their weight; at weight 1 a layer overrides every
// property it animates.
//
// Playback in brief:
//  - Play switches the layer's state at once (GetCurrentAnimatorStateInfo tells the new state); the state
//    is entered (OnStateEnter, then the events at its start time) at the next update. Play of the state
//    already playing lets it play on, unless a normalized time is given, which starts it again.
//  - An event fires once each time playback crosses its time: at the start time when a state begins, and
//    once per loop in a looping clip (a step that spans several loops fires it once per loop crossed).
//    Its operation is sent to every component of the object (Operations::SendMessage); with no receiver
//    a warning is logged. An event that plays another state, stops or disables the animator, or destroys
//    the object ends the old state's remaining events of that update.
//  - Leaving a state by Play or a transition is its OnStateExit. Disabling the animator (or its object),
//    destroying it, StopPlayback and SetController exit the machine: the playing state of each layer
//    gets OnStateExit, then OnStateMachineExit. After a disable every layer waits at its default state
//    (parameters are kept); after StopPlayback layers play nothing until Play.
//  - Non-looping clips hold their last key; normalizedTime keeps growing past 1.
//  - A layer changes state at most 16 times in one update (a loop of transitions or of handlers that
//    play each other is cut there, with a warning, and goes on next frame).
// An animator without a usable controller (none named, missing, malformed, or whose curves name a child
// that the object does not have) is idle: it logs why once and does nothing.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator final : public Component {
public:
    // A Play without a normalized time: a state already playing plays on.
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    Animator() { KeepTimeWhileAsleep(); }
    // A copy (of a template) names the same controller and speed; its playback starts afresh.
    Animator(const Animator& other);
    ~Animator() override;

    // Scene data: {"type": "Animator", "fields": {"controller": "Runner", "speed": 1}}.
    static void BindFields(Fields<Animator>& f);
    // Makes the Animator known to scene data as "Animator" (repeating it is harmless).
    static void RegisterType();

    // A stable 32-bit hash of a state or parameter name (FNV-1a), usable as a compile-time constant.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name)
            hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int>(hash);
    }

    // Multiplies the playback rate of every layer; negative values count as 0.
    float speed = 1;

    const std::string& controllerName() const { return controllerName_; }
    // Plays the controller content/animation/<name>.json from its default states (an empty name makes
    // the animator idle). The current machine is exited first.
    void SetController(std::string name);
    // The controller being played, or nullptr when idle.
    const AnimatorController* controller() const;

    // Switches `layer` (-1: the first layer that has the state) to the state. An unknown state is
    // logged and ignored. `normalizedTime` starts the state at that point (0 = its start).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
    // Exits every layer's state; layers play nothing (and hold their last pose) until Play.
    void StopPlayback();
    // Binds the curves again to the object's children as they are now, taking their current placement as
    // the pose that partly weighted layers blend from. An idle animator tries its controller again.
    void Rebind();

    // Parameters by name or by StringToHash(name). An unknown name or the wrong kind is logged and
    // ignored (getters then give false / 0).
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // A trigger stays set until a transition that uses it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // GetBool also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    // What the layer plays (shortNameHash 0 when nothing, or for a layer that does not exist: logged).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;
    // The layer of that name, or -1.
    int GetLayerIndex(std::string_view name) const;
    // Layer weights lie in [0, 1]; the first layer always weighs 1 (setting it is ignored).
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    void Awake() override;
    // While its object sleeps the animator keeps its time (clock, events, transitions, behaviours) and
    // leaves the pose alone; waking, it writes the pose it has come to.
    void Update() override;
    void OnDisable() override;
    void OnSleepChanged(bool asleep) override;

private:
    struct Playback;
    struct Layer;

    bool Load();
    bool Bind(Playback& p);
    bool Active(const std::shared_ptr<Playback>& p) const;
    Layer* LayerAt(int layer, const char* operation) const;
    AnimatorStateInfo InfoOf(const Playback& p, size_t layer) const;
    void PlayState(int hash, std::string_view nameForLog, int layer, float normalizedTime);
    void Switch(Playback& p, size_t layer, int state, double startTime);
    void ExitMachine(std::shared_ptr<Playback> p);
    void RunLayer(const std::shared_ptr<Playback>& p, size_t layer, double step);
    bool Settle(const std::shared_ptr<Playback>& p, size_t layer, int& budget);
    bool FireEvents(const std::shared_ptr<Playback>& p, size_t layer, double from, double to,
                    bool includeFrom);
    bool TakeTransition(Playback& p, size_t layer);
    void ApplyPose(Playback& p);

    // Parameter access: the index of a parameter of that kind, or -1 (logged).
    int Parameter(int id, std::string_view nameForLog, AnimatorParameterKind kind,
                  const char* operation) const;

    std::string controllerName_;
    std::shared_ptr<Playback> playback_;
};

}  // namespace engine
