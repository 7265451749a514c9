// Animator controllers: the parameters, layers, states, clips and transitions an Animator plays, read
// from content/animation/<Name>.json and kept once per world. The form of a file:
//
//   {"parameters": [{"name": "Jump", "kind": "trigger"},
//                   {"name": "Grounded", "kind": "bool", "default": true},      // kinds: bool int float
//                   trigger
//                   {"name": "Lane", "kind": "int", "default": 1}],
//    "clips": {"Run": {"length": 0.8, "loop": true,
//                      "curves": [{"path": "Body", "property": "position.y",
//                                  "keys": [[0, 0], [0.4, 0.25], [0.8, 0]]},
//                                 {"path": "Body/Arm", "property": "rotation", "interpolation": "step",
//                                  "keys": [[0, [0, 0, 0]], [0.4, [45, 0, 0]]]}],
//                      "events": [{"time": 0.4, "operation": "Footstep", "arg": 1}]}},
//    "layers": [{"name": "Base", "default": "RUN",
//                "states": [{"name": "RUN", "clip": "Run"},
//                           {"name": "JUMP", "speed": 1.5, "clip": {"length": 0.6, "curves": [...]},
//                            "behaviours": [{"type": "LandCheck", "fields": {"height": 2}}]},
//                           {"name": "Idle"}],
//                "transitions": [{"from": "RUN", "to": "JUMP", "conditions": [{"parameter": "Jump"}]},
//                                {"from": "JUMP", "to": "RUN", "exitTime": 1},
//                                {"from": "*", "to": "Idle",
//                                 "conditions": [{"parameter": "Grounded", "is": false}]}]},
//               {"name": "Hit", "weight": 0.5, "states": [...]}]}
//
// Clips: "length" in seconds (above 0), "loop" (false), curves and events (both optional). A curve's
// "path" names a child by a path of names ("" or absent: the object itself); its "property" is
// position, rotation (Euler degrees) or scale, whole ([time, [x, y, z]] keys) or one axis such as
// "scale.x" ([time, number] keys); "interpolation" is "linear" (the default) or "step". An event has a
// time within the clip, the operation to call on the object's components and an optional int, float or
// text "arg". A state's "clip" is the name of an entry in "clips" or a clip written in place; a state
// without one lasts one second and moves nothing. "speed" (1) must not be negative.
//
// Layers: "weight" (1; the first layer always counts as 1), "default" (the first state when absent).
// Transitions: "from" a state or "*" (any other state; these are tried first), "to" a state, "exitTime"
// (normalized time the state must have reached) and "conditions" — at least one of the two. Conditions:
// a trigger by name alone (the taken transition consumes it), a bool with "is" (true by default), an int
// with one of "equals" / "notEquals" / "greater" / "less", a float with "greater" / "less". A change of
// state is immediate (no cross-fade).
//
// Unknown keys, unknown names and ill-typed values are errors: the whole file is rejected with a logged
// error naming the file and the place, and animators that use it stay idle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Resources;
class StateMachineBehaviourType;

enum class AnimatorParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEquals, Greater, Less };
    int parameter = 0;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index in the layer
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 0;
    std::vector<AnimatorCondition> conditions;
};

// A behaviour as loaded: its type and the instance its fields were read into (copied per animator).
struct AnimatorStateBehaviour {
    std::shared_ptr<const StateMachineBehaviourType> type;
    std::shared_ptr<const StateMachineBehaviour> prototype;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int clip = 0;  // index into the controller's clips
    float speed = 1;
    std::vector<AnimatorStateBehaviour> behaviours;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // The index of the state with that name hash, or -1.
    int FindState(int nameHash) const;
};

class AnimatorController {
public:
    // Reads a controller from JSON text; on any fault nullptr and `error` naming `file` and the place.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& file,
                                                           Resources& resources, std::string& error);

    // The index of the parameter with that name hash, or -1.
    int FindParameter(int nameHash) const;

    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;   // the named ones, then those written in place
    std::vector<AnimatorLayer> layers;  // at least one
};

// The world's controllers by name, each file read once.
class AnimatorControllers final : public WorldSystem {
public:
    explicit AnimatorControllers(World& world) : world_(world) {}

    // content/animation/<name>.json, or nullptr when it is missing or bad (logged on the first request).
    std::shared_ptr<const AnimatorController> Load(std::string_view name);
    std::string FileOf(std::string_view name) const;

private:
    World& world_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
};

}  // namespace engine
