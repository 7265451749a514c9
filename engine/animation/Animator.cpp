/*
 * Plays a controller's layered state machines on a GameObject: each update walks the layers,
 * advancing time, firing clip events, taking transitions and running behaviour handlers, then
 * blends the clips' curves into the transforms. Play and transitions only mark a layer through
 * Switch; Settle later runs the exit and enter handlers. Handlers and events may call back into
 * the animator, so the update holds its Playback by shared_ptr and, after such calls, checks
 * playback_ and the layer's generation before going on. Load builds a Playback completely before
 * it becomes visible in playback_.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/StateMachineBehaviourType.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Bounds the rounds of leaving and entering that one layer may go through in an update, so
// transitions that satisfy each other in a circle cannot hang the frame.
constexpr int kMaxStateChangesPerUpdate = 16;

// A caller that passes only a hash has no name to log, so the hash stands in for it, as in "#42".
std::string Label(std::string_view name, int hash) {
    if (!name.empty()) return std::string(name);
    std::string label = "#";
    label += std::to_string(hash);
    return label;
}

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// `current` changes at once on a switch, while `entered` follows only when Settle runs the
// handlers; between the two, OnStateExit is still owed to `entered`.
struct Animator::Layer {
    int current = -1;    // the state playing, -1 for none
    double time = 0;     // clip seconds played in it, counted from its start (a Play's start time included)
    int entered = -1;    // the state whose OnStateEnter ran and whose OnStateExit has not
    bool fresh = false;  // `current` is still to be entered
    bool leavingKept = false;  // `leaving` describes `entered` as it was when it stopped being current
    AnimatorStateInfo leaving;
    // Has no effect on layer 0, which ApplyPose blends at 1.
    float weight = 1;
    uint32_t generation = 0;  // changes with every switch, so a caller can tell that a handler switched
};

// All that belongs to one loaded controller. Shared ownership keeps the layers and behaviours
// alive while they are iterated, even if a handler replaces playback_.
struct Animator::Playback {
    // One slot per parameter, at the parameter's index in the controller. The kind recorded there
    // decides which member counts; a trigger uses `b`.
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    // One animated property of one transform, with the pose it had when bound.
    struct Target {
        Ref<Transform> transform;
        AnimatedProperty property;
        // Each update's blend starts from here and not from the previous result, so a partly
        // weighted layer does not creep toward its clip frame by frame.
        Vector3 rest;
        Vector3 value;        // this update's blend
        uint8_t touched = 0;  // axes written this update, one bit each
        Vector3 lastEuler;    // the angles last written, kept so that unanimated axes stay as they were set
        bool wroteEuler = false;
    };

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> parameters;
    std::vector<Layer> layers;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>>
        behaviours;  // [layer][state]
    std::vector<Target> targets;
    std::vector<std::vector<size_t>> curveTargets;  // [clip][curve]: index into targets
};

// Copies the settings but not playback_, so the copy loads its own in Awake instead of sharing
// states and parameters with the original.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controllerName_(other.controllerName_) {
    KeepTimeWhileAsleep();
}

Animator::~Animator() = default;

void Animator::BindFields(Fields<Animator>& f) {
    // Update clamps a negative speed to 0, so the lower half of the range holds playback still and
    // does not run it backwards.
    f.Field("controller", &Animator::controllerName_)
        .Field("speed", &Animator::speed)
        .Range(-AnimationClip::kMaxSpeed, AnimationClip::kMaxSpeed);
}

void Animator::RegisterType() {
    ComponentType::Register<Animator>("Animator");
}

// The old playback is exited and dropped even when the new name cannot be loaded, which leaves the
// animator idle.
void Animator::SetController(std::string name) {
    controllerName_ = std::move(name);
    Load();
}

const AnimatorController* Animator::controller() const {
    return playback_ ? playback_->controller.get() : nullptr;
}

// Skips loading if SetController or Rebind has already built a playback, so states and parameters
// set before Awake survive.
void Animator::Awake() {
    if (!playback_) Load();
}

// Lets the old playback run its exit handlers and drops it, then builds the new one in a local
// variable and publishes it only when every curve path is bound. Any failure leaves the animator
// without a playback. No enter handler runs here: the default states are marked fresh, and the
// next update enters them.
bool Animator::Load() {
    ExitMachine(playback_);
    playback_.reset();
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (controllerName_.empty() || !world) return false;
    auto controller = world->Get<AnimatorControllers>().Load(controllerName_);
    if (!controller) return false;

    auto p = std::make_shared<Playback>();
    p->controller = controller;
    for (const AnimatorParameter& param : controller->parameters)
        p->parameters.push_back({param.defaultBool, param.defaultInt, param.defaultFloat});
    for (const AnimatorLayer& layer : controller->layers) {
        Layer& l = p->layers.emplace_back();
        l.current = layer.defaultState;
        l.fresh = true;
        l.weight = layer.weight;
        auto& perState = p->behaviours.emplace_back();
        for (const AnimatorState& state : layer.states) {
            auto& own = perState.emplace_back();
            // Cloning gives this animator its own behaviour objects, so what they remember is not
            // shared with other users of the controller.
            for (const AnimatorStateBehaviour& b : state.behaviours)
                own.push_back(b.type->Clone(*b.prototype));
        }
    }
    if (!Bind(*p)) return false;
    playback_ = std::move(p);
    return true;
}

// Resolves each curve's path to a transform and records which target it writes. Rest values are
// read from the transforms as they stand now, so binding again takes the current pose as the new
// base. On false the tables are incomplete, and the callers discard the playback.
bool Animator::Bind(Playback& p) {
    p.targets.clear();
    p.curveTargets.clear();
    for (const AnimationClip& clip : p.controller->clips) {
        auto& ids = p.curveTargets.emplace_back();
        for (const AnimationCurve& curve : clip.curves) {
            Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
            if (!target) {
                Log::Error(p.controller->file + ": clip '" + clip.name + "': curve path '" + curve.path +
                           "' names no child of '" + name() + "'; its animator stays idle");
                return false;
            }
            // Curves for the same property of the same transform share one target, across clips
            // too, which is what lets layers blend. Separate x, y and z position curves of one
            // child therefore give a single target.
            auto same = [&](const Playback::Target& t) {
                return t.transform.raw() == target && t.property == curve.property;
            };
            auto it = std::find_if(p.targets.begin(), p.targets.end(), same);
            if (it == p.targets.end()) {
                Playback::Target t;
                t.transform = target;
                t.property = curve.property;
                t.rest = curve.property == AnimatedProperty::Position   ? target->localPosition()
                         : curve.property == AnimatedProperty::Rotation ? target->localEulerAngles()
                                                                        : target->localScale();
                p.targets.push_back(t);
                // push_back may have moved the vector's storage, so the iterator is taken afresh.
                it = p.targets.end() - 1;
            }
            ids.push_back(static_cast<size_t>(it - p.targets.begin()));
        }
    }
    return true;
}

// When the paths still resolve, states, times and parameters carry on and only the targets are
// rebuilt.
void Animator::Rebind() {
    if (!playback_) {
        Load();
    } else if (!Bind(*playback_)) {
        ExitMachine(playback_);
        playback_.reset();
    }
}

// Asked after handlers and events, since one of them may load another controller, disable the
// animator or request the object's destruction. The caller's shared_ptr keeps `p` alive, so a new
// playback cannot reuse its address and pass for it.
bool Animator::Active(const std::shared_ptr<Playback>& p) const {
    return playback_ == p && isActiveAndEnabled() && !gameObject()->IsDestroyRequested();
}

AnimatorStateInfo Animator::InfoOf(const Playback& p, size_t layer) const {
    const Layer& l = p.layers[layer];
    if (l.current < 0) return {};
    const AnimatorState& state = p.controller->layers[layer].states[static_cast<size_t>(l.current)];
    const AnimationClip& clip = p.controller->clips[static_cast<size_t>(state.clip)];
    AnimatorStateInfo info;
    info.shortNameHash = state.nameHash;
    // Not wrapped for loops: 3 clip seconds in a 2 s clip give 1.5, and TakeTransition relies on
    // this for exit times.
    info.normalizedTime = static_cast<float>(l.time / clip.length);
    // Seconds the state takes at its own speed, leaving out the animator's: a 2 s clip at speed 4
    // lasts 0.5 s. A state that does not move forward never ends, hence infinity.
    info.length = state.speed > 0 ? clip.length / state.speed : Mathf::Infinity;
    info.speed = state.speed;
    info.loop = clip.loop;
    return info;
}

// ---- playing ---------------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(stateNameHash, {}, layer, normalizedTime);
}

// Layer -1 searches the layers in order and plays the state in the first one that has it. Without
// a time, a state that is already current is left running, so calling Play every frame does not
// restart it; with a time it is entered again.
void Animator::PlayState(int hash, std::string_view nameForLog, int layer, float normalizedTime) {
    const std::string label = Label(nameForLog, hash);
    if (!playback_) {
        Log::Warning("Animator on '" + name() + "' has no controller; Play('" + label + "') is ignored");
        return;
    }
    Playback& p = *playback_;
    size_t first = 0, last = p.layers.size();
    if (layer != -1) {
        if (!LayerAt(layer, "Play")) return;
        first = static_cast<size_t>(layer);
        last = first + 1;
    }
    for (size_t i = first; i < last; ++i) {
        const AnimatorLayer& data = p.controller->layers[i];
        const int state = data.FindState(hash);
        if (state < 0) continue;
        if (normalizedTime == kNoTime) {
            if (p.layers[i].current != state) Switch(p, i, state, 0);
        } else {
            // Negative and non-finite times start at 0. For a 4 s clip, 0.25 starts at 1 s and
            // 1.25 at 5 s, which for a loop lies in the second pass.
            const double start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
            const AnimatorState& s = data.states[static_cast<size_t>(state)];
            Switch(p, i, state, start * p.controller->clips[static_cast<size_t>(s.clip)].length);
        }
        return;
    }
    Log::Warning("Animator on '" + name() + "': state '" + label + "' could not be found" +
                 (layer == -1 ? std::string() : " in layer " + std::to_string(layer)));
}

// Runs no handlers, so it can be called from inside one. The info of the entered state is kept on
// the first switch only: with A entered and switches to B and then C before Settle, A's exit still
// reports A's own time, and B is never entered.
void Animator::Switch(Playback& p, size_t layer, int state, double startTime) {
    Layer& l = p.layers[layer];
    if (l.entered >= 0 && !l.leavingKept) {
        l.leaving = InfoOf(p, layer);
        l.leavingKept = true;
    }
    l.current = state;
    l.time = startTime;
    l.fresh = true;
    ++l.generation;
}

// Calls OnStateExit and then OnStateMachineExit for every layer that has an entered state. The
// pointer is taken by value so that the playback outlives a handler that replaces playback_.
// `entered` is cleared before the calls, so a handler that leads back here does not exit the same
// state twice.
void Animator::ExitMachine(std::shared_ptr<Playback> p) {
    if (!p) return;
    for (size_t i = 0; i < p->layers.size(); ++i) {
        Layer& l = p->layers[i];
        if (l.entered < 0) continue;
        const auto left = static_cast<size_t>(l.entered);
        const AnimatorStateInfo info = l.leavingKept ? l.leaving : InfoOf(*p, i);
        l.entered = -1;
        l.leavingKept = false;
        const int index = static_cast<int>(i);
        for (auto& b : p->behaviours[i][left])
            b->OnStateExit(*this, info, index);
        for (auto& b : p->behaviours[i][left])
            b->OnStateMachineExit(*this, index);
    }
}

// Leaves the layers without a state. RunLayer then returns early and ApplyPose touches nothing, so
// the transforms keep their last pose until a Play starts a state again.
void Animator::StopPlayback() {
    std::shared_ptr<Playback> p = playback_;
    ExitMachine(p);
    // An exit handler may have loaded another controller, whose layers must not be stopped here.
    if (!p || playback_ != p) return;
    for (Layer& l : p->layers) {
        l.current = -1;
        l.fresh = false;
        l.time = 0;
        ++l.generation;
    }
}

// Rewinds each layer to its default state, to be entered at the next update. Parameters keep their
// values, and the pose is not reset.
void Animator::OnDisable() {
    std::shared_ptr<Playback> p = playback_;
    ExitMachine(p);
    if (!p || playback_ != p) return;
    for (size_t i = 0; i < p->layers.size(); ++i) {
        Layer& l = p->layers[i];
        l.current = p->controller->layers[i].defaultState;
        l.time = 0;
        l.fresh = true;
        ++l.generation;
    }
}

// ---- the update ------------------------------------------------------------------------------------------

void Animator::Update() {
    // A handler may give the animator another controller; the one being played lives until this returns.
    const std::shared_ptr<Playback> p = playback_;
    if (!p) return;
    // At speed 0 the layers still run, so transitions and OnStateUpdate go on while time stands
    // still.
    const double step = double{gameObject()->world()->time().deltaTime} * double{std::max(speed, 0.0f)};
    for (size_t i = 0; i < p->layers.size(); ++i) {
        RunLayer(p, i, step);
        if (!Active(p)) return;
    }
    // While the object sleeps, times, events and handlers go on but transforms are not written;
    // OnSleepChanged makes up for that on waking.
    if (!gameObject()->asleep()) ApplyPose(*p);
}

void Animator::OnSleepChanged(bool asleep) {
    // The pose is a function of the layers' times, so writing it late gives what each frame would have.
    if (!asleep && playback_ && isActiveAndEnabled()) ApplyPose(*playback_);
}

// Settles pending switches, advances time, then alternates between taking a transition and
// entering its target until none applies; the state left standing gets OnStateUpdate. Time
// advances once per update, so a chain A to B to C can be walked in one update, with C still at
// time 0 at its end.
void Animator::RunLayer(const std::shared_ptr<Playback>& p, size_t layer, double step) {
    Layer& l = p->layers[layer];
    // Shared by all Settle calls of this update, because a circle of transitions costs each single
    // call just one change.
    int budget = kMaxStateChangesPerUpdate;
    bool advanced = false;
    for (;;) {
        if (!Settle(p, layer, budget) || l.current < 0) return;
        if (!advanced) {
            advanced = true;
            const AnimatorState& state = p->controller->layers[layer].states[static_cast<size_t>(l.current)];
            const double from = l.time;
            l.time += step * double{state.speed};
            // Interrupted by a handler: a switch is settled at the top; a stop or disable ends the update.
            if (!FireEvents(p, layer, from, l.time, false)) {
                if (!Active(p)) return;
                continue;
            }
        }
        // Tested after the time step, so an exit time passed in this step counts now. With a 2 s
        // clip at 1.9 s, a step of 0.2 gives 1.05 and meets an exit time of 1; the next state
        // starts at 0, without the 0.1 s of overrun.
        if (!TakeTransition(*p, layer)) break;
    }
    const uint32_t generation = l.generation;
    const AnimatorStateInfo info = InfoOf(*p, layer);
    // After a switch the remaining behaviours belong to a state that is no longer current, so they
    // are skipped; the new state is entered in the next update.
    for (auto& b : p->behaviours[layer][static_cast<size_t>(l.current)]) {
        b->OnStateUpdate(*this, info, static_cast<int>(layer));
        if (!Active(p) || l.generation != generation) return;
    }
}

// Repeats until no switch is pending: exit handlers of the entered state, enter handlers of the
// current one, then events exactly at its start time. If a handler switches again, the generation
// differs and the loop starts over with the newest state. False means the layer must stop for this
// update, either because the playback is no longer active or because the budget is spent; in the
// latter case `fresh` stays set, so the next update carries on.
bool Animator::Settle(const std::shared_ptr<Playback>& p, size_t layer, int& budget) {
    Layer& l = p->layers[layer];
    const int index = static_cast<int>(layer);
    while (l.fresh) {
        // A budget of 16 allows 16 rounds; the 17th finds -1 and gives up.
        if (--budget < 0) {
            Log::Warning("Animator on '" + name() + "': layer '" + p->controller->layers[layer].name +
                         "' changed state too often in one update; it goes on next frame");
            return false;
        }
        const uint32_t generation = l.generation;
        if (l.entered >= 0) {
            const auto left = static_cast<size_t>(l.entered);
            const AnimatorStateInfo info = l.leavingKept ? l.leaving : InfoOf(*p, layer);
            // Cleared before the handlers, so a switch or stop made by one of them does not exit
            // this state a second time.
            l.entered = -1;
            l.leavingKept = false;
            for (auto& b : p->behaviours[layer][left]) {
                b->OnStateExit(*this, info, index);
                if (!Active(p)) return false;
            }
            // All exit handlers have run even if one switched, since the state is left either way.
            // The next round then enters the newer state, or the loop ends if the handler stopped
            // playback.
            if (l.generation != generation) continue;
        }
        // Both are set before the enter handlers run. A Play inside OnStateEnter sets `fresh`
        // again, and clearing it afterwards would lose that switch; `entered` makes sure this
        // state gets its exit.
        l.fresh = false;
        l.entered = l.current;
        const AnimatorStateInfo info = InfoOf(*p, layer);
        for (auto& b : p->behaviours[layer][static_cast<size_t>(l.current)]) {
            b->OnStateEnter(*this, info, index);
            if (!Active(p)) return false;
        }
        if (l.generation != generation) continue;
        // A normal step covers (from, to] and so leaves out an event exactly at the start time.
        // This zero-length span with includeFrom fires it, so an event at 0 comes once on entry
        // and not again in the first step.
        if (!FireEvents(p, layer, l.time, l.time, true) && !Active(p)) return false;
    }
    return true;
}

// Returns false once a receiver has switched the layer or made the playback inactive; the
// remaining hits are dropped, as they belong to the earlier playing of the state. The generation
// also reveals a restart of the same state, which `current` alone would not show.
bool Animator::FireEvents(const std::shared_ptr<Playback>& p, size_t layer, double from, double to,
                          bool includeFrom) {
    Layer& l = p->layers[layer];
    const AnimatorState& state = p->controller->layers[layer].states[static_cast<size_t>(l.current)];
    const AnimationClip& clip = p->controller->clips[static_cast<size_t>(state.clip)];
    if (clip.events.empty()) return true;
    std::vector<AnimationClip::EventHit> hits;
    // One long step can hit an event several times: in a 1 s loop, a step from 0 to 2.5 fires an
    // event at 0.5 three times.
    clip.CollectEvents(from, to, includeFrom, hits);
    const uint32_t generation = l.generation;
    for (const AnimationClip::EventHit& hit : hits) {
        const AnimationEvent& e = clip.events[hit.index];
        if (Operations::SendMessage(*gameObject(), e.operation, e.arg) == 0)
            Log::Warning("AnimationEvent '" + e.operation + "' on '" + name() + "' has no receiver!");
        if (!Active(p) || l.generation != generation) return false;
    }
    return true;
}

// Takes at most one transition, the first in controller order that applies, so the order is the
// priority. The caller settles the switch and then asks again.
bool Animator::TakeTransition(Playback& p, size_t layer) {
    using Mode = AnimatorCondition::Mode;
    Layer& l = p.layers[layer];
    const float normalized = InfoOf(p, layer).normalizedTime;
    auto holds = [&](const AnimatorCondition& c) {
        const Playback::Value& v = p.parameters[static_cast<size_t>(c.parameter)];
        const bool isFloat =
            p.controller->parameters[static_cast<size_t>(c.parameter)].kind == AnimatorParameterKind::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        switch (c.mode) {
            case Mode::If:
                return v.b;
            case Mode::IfNot:
                return !v.b;
            case Mode::Equals:
                // Equality compares whole numbers, and the cast cuts the threshold's fraction: 3.7
                // compares as 3.
                return v.i == static_cast<int>(c.threshold);
            case Mode::NotEquals:
                return v.i != static_cast<int>(c.threshold);
            case Mode::Greater:
                return number > c.threshold;
            case Mode::Less:
                return number < c.threshold;
        }
        return false;
    };
    for (const AnimatorTransition& t : p.controller->layers[layer].transitions) {
        // An any-state transition is passed over while its target is current; otherwise a
        // condition that stays true would restart that state over and over.
        if (t.from == AnimatorTransition::kAnyState ? t.to == l.current : t.from != l.current) continue;
        // Normalised time keeps growing over loops, so an exit time of 0.75 is met from then on,
        // at 1.2 as well, not just in the last quarter of each pass.
        if (t.hasExitTime && normalized < t.exitTime) continue;
        // An empty condition list holds, so such a transition depends on its source state and exit
        // time alone.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), holds)) continue;
        // Triggers are spent only when the whole transition holds, so one set too early waits.
        // Layers share the parameters, so a trigger spent here is gone for the layers that run
        // later.
        for (const AnimatorCondition& c : t.conditions)
            if (p.controller->parameters[static_cast<size_t>(c.parameter)].kind ==
                AnimatorParameterKind::Trigger)
                p.parameters[static_cast<size_t>(c.parameter)].b = false;
        Switch(p, layer, t.to, 0);
        return true;
    }
    return false;
}

// Works in two passes: the layers blend into the targets' values, then each touched target is
// written once. If layer 0 gives x = 10 and layer 1 gives 20 at weight 0.5, the transform receives
// 15.
void Animator::ApplyPose(Playback& p) {
    for (Playback::Target& t : p.targets) {
        t.value = t.rest;
        t.touched = 0;
    }
    for (size_t i = 0; i < p.layers.size(); ++i) {
        const Layer& l = p.layers[i];
        const float weight = i == 0 ? 1.0f : l.weight;
        if (l.current < 0 || weight <= 0) continue;
        const auto clipIndex =
            static_cast<size_t>(p.controller->layers[i].states[static_cast<size_t>(l.current)].clip);
        const AnimationClip& clip = p.controller->clips[clipIndex];
        const float at = clip.SampleTime(l.time);
        for (size_t c = 0; c < clip.curves.size(); ++c) {
            const AnimationCurve& curve = clip.curves[c];
            Playback::Target& t = p.targets[p.curveTargets[clipIndex][c]];
            const Vector3 v = curve.Evaluate(at);
            for (int axis = 0; axis < 3; ++axis) {
                if (curve.axis >= 0 && curve.axis != axis) continue;
                const float value = curve.axis >= 0 ? v.x : v[axis];
                // At full weight the value is taken as it is, so no rounding from the layers below
                // remains in it.
                t.value[axis] = weight >= 1 ? value : Mathf::LerpUnclamped(t.value[axis], value, weight);
                // Curves on x and z give 1 | 4 = 5, and the write below then leaves y alone.
                t.touched = static_cast<uint8_t>(t.touched | (1 << axis));
            }
        }
    }
    for (Playback::Target& t : p.targets) {
        Transform* transform = t.transform.get();
        // A target that no playing clip drives is not put back to its rest value, so other code
        // may move it.
        if (!t.touched || !transform) continue;
        // Axes no curve drives keep what the transform has now.
        Vector3 out;
        switch (t.property) {
            case AnimatedProperty::Position:
                out = transform->localPosition();
                break;
            case AnimatedProperty::Scale:
                out = transform->localScale();
                break;
            case AnimatedProperty::Rotation:
                // Angles read back from a rotation may differ from those set (x past 90 flips y and z), so
                // the angles last written stand for the rotation while nothing else has turned it.
                out = t.wroteEuler && transform->localRotation() == Quaternion::Euler(t.lastEuler)
                          ? t.lastEuler
                          : transform->localEulerAngles();
                break;
        }
        for (int axis = 0; axis < 3; ++axis)
            if (t.touched & (1 << axis)) out[axis] = t.value[axis];
        switch (t.property) {
            case AnimatedProperty::Position:
                transform->SetLocalPosition(out);
                break;
            case AnimatedProperty::Scale:
                transform->SetLocalScale(out);
                break;
            case AnimatedProperty::Rotation:
                transform->SetLocalEulerAngles(out);
                t.lastEuler = out;
                t.wroteEuler = true;
                break;
        }
    }
}

// ---- parameters and layers -------------------------------------------------------------------------------

int Animator::Parameter(int id, std::string_view nameForLog, AnimatorParameterKind kind,
                        const char* operation) const {
    // Without a playback every id counts as unknown. The -1 makes setters do nothing and getters
    // return false or 0.
    const int index = playback_ ? playback_->controller->FindParameter(id) : -1;
    if (index < 0) {
        Log::Warning("Animator on '" + name() + "': parameter '" + Label(nameForLog, id) +
                     "' does not exist (" + operation + ")");
        return -1;
    }
    const AnimatorParameterKind actual = playback_->controller->parameters[static_cast<size_t>(index)].kind;
    // A trigger keeps its value in `b` like a bool, so GetBool may read it, while SetBool may not
    // write it. The operation's name decides this, so that text is more than a label for the log.
    const bool readsTrigger = kind == AnimatorParameterKind::Bool &&
                              actual == AnimatorParameterKind::Trigger &&
                              std::string_view(operation) == "GetBool";
    if (actual != kind && !readsTrigger) {
        Log::Warning("Animator on '" + name() + "': parameter '" + Label(nameForLog, id) + "' is of kind " +
                     KindName(actual) + ", not " + KindName(kind) + " (" + operation + ")");
        return -1;
    }
    return index;
}

namespace {
// The type is deduced, so this free function need not name Animator's nested type. A valid index
// implies that Parameter found a playback, so `p` is not dereferenced when empty.
template <class Playback>
auto* ValueAt(const std::shared_ptr<Playback>& p, int index) {
    return index < 0 ? nullptr : &p->parameters[static_cast<size_t>(index)];
}
}  // namespace

// Setting a parameter changes no state by itself; transitions see the value when a layer next
// tests them.
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v =
            ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Bool, "SetBool")))
        v->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Bool, "SetBool"))) v->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v =
            ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Int, "SetInteger")))
        v->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Int, "SetInteger")))
        v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v =
            ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Float, "SetFloat")))
        v->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Float, "SetFloat")))
        v->f = value;
}
// The trigger stays set until a transition spends it or ResetTrigger withdraws it; setting it
// twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (auto* v = ValueAt(playback_,
                          Parameter(StringToHash(name), name, AnimatorParameterKind::Trigger, "SetTrigger")))
        v->b = true;
}
void Animator::SetTrigger(int id) {
    if (auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Trigger, "SetTrigger")))
        v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = ValueAt(
            playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Trigger, "ResetTrigger")))
        v->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Trigger, "ResetTrigger")))
        v->b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* v =
        ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Bool, "GetBool"));
    return v && v->b;
}
bool Animator::GetBool(int id) const {
    const auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Bool, "GetBool"));
    return v && v->b;
}
// The kind must match exactly: a float parameter read here gives 0 and a warning, not a rounded
// value.
int Animator::GetInteger(std::string_view name) const {
    const auto* v =
        ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Int, "GetInteger"));
    return v ? v->i : 0;
}
int Animator::GetInteger(int id) const {
    const auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Int, "GetInteger"));
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* v =
        ValueAt(playback_, Parameter(StringToHash(name), name, AnimatorParameterKind::Float, "GetFloat"));
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const auto* v = ValueAt(playback_, Parameter(id, {}, AnimatorParameterKind::Float, "GetFloat"));
    return v ? v->f : 0.0f;
}

// The pointer leads into the current playback, so it must not be kept across calls that may
// replace it.
Animator::Layer* Animator::LayerAt(int layer, const char* operation) const {
    if (playback_ && layer >= 0 && static_cast<size_t>(layer) < playback_->layers.size())
        return &playback_->layers[static_cast<size_t>(layer)];
    Log::Warning("Animator on '" + name() + "': no layer " + std::to_string(layer) + " (" + operation + ")");
    return nullptr;
}

// After a Play this already describes the new state, even though its OnStateEnter has not run yet.
// A stopped layer gives a default info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!LayerAt(layer, "GetCurrentAnimatorStateInfo")) return {};
    return InfoOf(*playback_, static_cast<size_t>(layer));
}

int Animator::layerCount() const {
    return playback_ ? static_cast<int>(playback_->layers.size()) : 0;
}

// Gives -1 without a warning, unlike the calls that go through LayerAt, so it can be used to test
// whether a layer exists.
int Animator::GetLayerIndex(std::string_view name) const {
    if (!playback_) return -1;
    const auto& layers = playback_->controller->layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const Layer* l = LayerAt(layer, "GetLayerWeight");
    return !l ? 0.0f : layer == 0 ? 1.0f : l->weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Layer* l = LayerAt(layer, "SetLayerWeight");
    // The comparison is false for NaN, so NaN and negative weights store 0, while 1.5 stores 1.
    // Layer 0 is left unchanged without a warning.
    if (l && layer > 0) l->weight = weight > 0 ? std::min(weight, 1.0f) : 0.0f;
}

}  // namespace engine
