/*
 * Turns a controller's JSON text into the parameters, clips and layers that an Animator plays, and
 * keeps each result by name so that its file is read once. A load goes from the cache to the file,
 * to parsed JSON, to one reader that walks the document and fills a new controller. The reader
 * goes through parameters, then clips, then layers, because states refer to clips by index and
 * conditions to parameters by index. The first fault throws with its place in the file spelled
 * out; the parse step turns that into an error text and a null result, so a half-filled controller
 * is not handed out.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourType.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/json/JsonText.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A fault with its place in the file already in the message.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty place means the fault concerns the document as a whole, and the message then stands
// alone without a leading colon.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw ParseError(where.empty() ? message : where + ": " + message);
}

std::string Shown(const Json& value) {
    return JsonExcerpt(value);
}

// Uses %g so that a limit reads as written, 0.5 and not 0.500000 as std::to_string would print it.
std::string Shown(float limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(limit));
    return text;
}

// Refuses a key outside the list, so that a misspelt optional key is reported instead of silently
// leaving its default in force. It does not ask for any key to be present; each reader checks its
// required ones itself.
void CheckObject(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
    if (!object.is_object()) Fail(where, "expected a JSON object, found " + Shown(object));
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Fail(where, "unknown key '" + it.key() + "'");
}

// Returns a pointer into the object, valid only while the document lives unchanged. A key written
// with the value null counts as present, so it meets the type check of its reader and not the
// fallback.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string ReadText(const Json& object, const char* key, const std::string& where) {
    const Json* v = Member(object, key);
    if (!v || !v->is_string() || v->get<std::string>().empty())
        Fail(where, std::string("\"") + key + "\" must be a non-empty text");
    return v->get<std::string>();
}

float ReadNumber(const Json& value, const std::string& where, const std::string& what) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        Fail(where, what + " must be a number, found " + Shown(value));
    return value.get<float>();
}

// The fallback is used only when the key is absent; a value of the wrong type is a fault. Ranges
// are left to the callers.
float ReadNumber(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = Member(object, key);
    return v ? ReadNumber(*v, where, std::string("\"") + key + "\"") : fallback;
}

// Refuses numbers with a fraction, and integers that an int cannot hold: 3000000000 fails here and
// is not cut down to 32 bits.
int ReadInteger(const Json& value, const std::string& where, const std::string& what) {
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
        value.get<int64_t>() > std::numeric_limits<int>::max())
        Fail(where, what + " must be an integer, found " + Shown(value));
    return value.get<int>();
}

bool ReadBool(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean())
        Fail(where, std::string("\"") + key + "\" must be true or false, found " + Shown(*v));
    return v->get<bool>();
}

// Far above any controller of ours; each list that holds more is refused.
constexpr size_t kMaxListLength = 1000;

// A missing list reads as an empty one, so callers that need entries check for that themselves.
// The length is checked before any entry is read.
const Json& ReadList(const Json& object, const char* key, const std::string& where,
                     size_t maxLength = kMaxListLength) {
    // Static because the function returns a reference: a local empty list would be gone before the
    // caller looped over it.
    static const Json kEmpty = Json::array();
    const Json* v = Member(object, key);
    if (!v) return kEmpty;
    if (!v->is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
    if (v->size() > maxLength)
        Fail(where, std::string("\"") + key + "\" holds " + std::to_string(v->size()) + " entries, at most " +
                        std::to_string(maxLength));
    return *v;
}

std::string Quoted(const char* kind, const std::string& name) {
    return std::string(kind) + " '" + name + "'";
}

// The place of an entry that has a name: by its name when it has one, so that every later fault names it.
std::string Named(const Json& entry, const char* kind, const std::string& unnamed) {
    // Checked here because the callers look up the name before they run CheckObject on the entry.
    // A name that is missing or not a text gives the unnamed place, and the ReadText that follows
    // in the caller reports it.
    if (!entry.is_object()) Fail(unnamed, "expected a JSON object, found " + Shown(entry));
    const Json* name = Member(entry, "name");
    return name && name->is_string() ? Quoted(kind, name->get<std::string>()) : unnamed;
}

// Behaviour fields may name templates; a controller has no objects of its own to refer to.
class BehaviourFieldContext final : public FieldContext {
public:
    explicit BehaviourFieldContext(Resources& resources) : resources_(resources) {}
    // The work waits until RunDeferred, which ReadBehaviour calls after each field.
    void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }
    GameObject* ResolvePath(std::string_view path) override {
        // Thrown as a FieldError so that ReadBehaviour catches it and adds the behaviour and the
        // field to the message.
        throw FieldError("a controller has no objects, so '" + std::string(path) + "' names nothing");
    }
    GameObject* ResolveTemplate(std::string_view resourcePath) override {
        std::string error;
        GameObject* root = resources_.Load(resourcePath, error);
        if (!root) throw FieldError("template '" + std::string(resourcePath) + "': " + error);
        return root;
    }
    void RunDeferred() {
        for (auto& resolve : deferred_)
            resolve();
        // One context serves all fields of a behaviour, so without the clear the next field would
        // run the work of the earlier ones again.
        deferred_.clear();
    }

private:
    Resources& resources_;
    std::vector<std::function<void()>> deferred_;
};

// Fills one controller from one document. Entries are appended in reading order and refer to each
// other by index, so nothing may be removed from or reordered in the controller's parameters and
// clips once a layer has been read.
class Reader {
public:
    Reader(AnimatorController& out, Resources& resources) : out_(out), resources_(resources) {}

    void Read(const Json& document) {
        CheckObject(document, {"parameters", "clips", "layers"}, "");
        for (const Json& p : ReadList(document, "parameters", ""))
            ReadParameter(p);
        if (const Json* clips = Member(document, "clips")) {
            if (!clips->is_object()) Fail("", "\"clips\" must be an object of clips by name");
            for (auto it = clips->begin(); it != clips->end(); ++it) {
                // The size before the push is the index the clip is about to get: the first clip
                // gets 0, the second 1.
                clipIndex_[it.key()] = static_cast<int>(out_.clips.size());
                out_.clips.push_back(ReadClip(it.value(), it.key(), Quoted("clip", it.key())));
            }
        }
        const Json& layers = ReadList(document, "layers", "");
        // Parameters and clips may be left out, but a controller without a layer would have
        // nothing to play.
        if (layers.empty()) Fail("", "a controller needs at least one layer in \"layers\"");
        for (const Json& layer : layers)
            ReadLayer(layer);
    }

private:
    // Parameters are kept in file order, and conditions store that position. The default must
    // match the kind: an int parameter refuses 1.5, while a float parameter accepts 1.
    void ReadParameter(const Json& entry) {
        const std::string where = Named(entry, "parameter", "parameter");
        AnimatorParameter p;
        p.name = ReadText(entry, "name", where);
        CheckObject(entry, {"name", "kind", "default"}, where);
        p.nameHash = Animator::StringToHash(p.name);
        // Compared by hash and not by text, because lookups go by the hash alone: two different
        // names with one hash could not be told apart. The parameter itself is not in the list
        // yet, so a hit is an earlier one.
        if (out_.FindParameter(p.nameHash) >= 0) Fail(where, "the name is used twice (or shares its hash)");
        const std::string kind = ReadText(entry, "kind", where);
        const Json* fallback = Member(entry, "default");
        if (kind == "bool") {
            p.kind = AnimatorParameterKind::Bool;
            p.defaultBool = ReadBool(entry, "default", false, where);
        } else if (kind == "int") {
            p.kind = AnimatorParameterKind::Int;
            if (fallback) p.defaultInt = ReadInteger(*fallback, where, "\"default\"");
        } else if (kind == "float") {
            p.kind = AnimatorParameterKind::Float;
            if (fallback) p.defaultFloat = ReadNumber(*fallback, where, "\"default\"");
        } else if (kind == "trigger") {
            p.kind = AnimatorParameterKind::Trigger;
            // Even a default of false is refused, since a trigger is set only by a call at run
            // time.
            if (fallback) Fail(where, "a trigger has no default");
        } else {
            Fail(where, "\"kind\" must be bool, int, float or trigger, not '" + kind + "'");
        }
        out_.parameters.push_back(std::move(p));
    }

    // Serves both the named clips of the document and a clip written inside a state, which is why
    // the name comes from the caller and is not a key of the entry. The length is read before the
    // events, as each event's time is checked against it.
    AnimationClip ReadClip(const Json& entry, std::string name, const std::string& where) {
        CheckObject(entry, {"length", "loop", "curves", "events"}, where);
        AnimationClip clip;
        clip.name = std::move(name);
        // Tested apart because ReadNumber would quietly give the fallback of 1 second for a
        // missing length.
        if (!Member(entry, "length")) Fail(where, "\"length\" in seconds is needed");
        clip.length = ReadNumber(entry, "length", 1, where);
        if (!(clip.length >= AnimationClip::kMinLength && clip.length <= AnimationClip::kMaxLength))
            Fail(where, "\"length\" must be from " + Shown(AnimationClip::kMinLength) + " to " +
                            Shown(AnimationClip::kMaxLength) + " seconds");
        clip.loop = ReadBool(entry, "loop", false, where);
        const Json& curves = ReadList(entry, "curves", where, AnimationClip::kMaxCurves);
        for (size_t i = 0; i < curves.size(); ++i)
            clip.curves.push_back(ReadCurve(curves[i], where + ": curve " + std::to_string(i)));
        const Json& events = ReadList(entry, "events", where, AnimationClip::kMaxEvents);
        for (size_t i = 0; i < events.size(); ++i)
            clip.events.push_back(ReadEvent(events[i], clip, where + ": event " + std::to_string(i)));
        // Puts the events in time order whatever their order in the file. The sort is stable, so
        // events at the same time keep the order in which they were written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return clip;
    }

    static AnimationCurve ReadCurve(const Json& entry, const std::string& where) {
        CheckObject(entry, {"path", "property", "interpolation", "keys"}, where);
        AnimationCurve curve;
        if (const Json* path = Member(entry, "path")) {
            if (!path->is_string()) Fail(where, "\"path\" must be a text");
            curve.path = path->get<std::string>();
        }
        const std::string property = ReadText(entry, "property", where);
        // Splits the property at its first dot: "position.x" gives base "position" and axis "x",
        // while plain "position" gives itself and an empty axis.
        const std::string base = property.substr(0, property.find('.'));
        const std::string axis = property.size() > base.size() ? property.substr(base.size() + 1) : "";
        if (base == "position")
            curve.property = AnimatedProperty::Position;
        else if (base == "rotation")
            curve.property = AnimatedProperty::Rotation;
        else if (base == "scale")
            curve.property = AnimatedProperty::Scale;
        else
            Fail(where,
                 "\"property\" must be position, rotation or scale (or one axis, as position.x), not '" +
                     property + "'");
        // Stores x, y, z as 0, 1, 2, so "scale.z" gives 2. A property without a dot leaves the
        // axis at its initial value. The length test in the other branch catches "position." as
        // well, whose axis is empty although a dot was written.
        if (axis == "x" || axis == "y" || axis == "z")
            curve.axis = axis[0] - 'x';
        else if (property.size() > base.size())
            Fail(where, "unknown axis in '" + property + "' (x, y or z)");
        if (const Json* interpolation = Member(entry, "interpolation")) {
            if (*interpolation == "step")
                curve.step = true;
            else if (*interpolation != "linear")
                Fail(where, "\"interpolation\" must be \"linear\" or \"step\"");
        }
        const Json& keys = ReadList(entry, "keys", where, AnimationClip::kMaxKeys);
        if (keys.empty()) Fail(where, "a curve needs at least one key");
        for (const Json& key : keys) {
            if (!key.is_array() || key.size() != 2)
                Fail(where, "a key is [time, value], found " + Shown(key));
            Keyframe k;
            k.time = ReadNumber(key[0], where, "a key's time");
            if (curve.axis >= 0) {
                // The number goes into x whichever axis the curve drives: for "scale.z", the key
                // [0.5, 2] is stored as time 0.5 and value.x 2, and curve.axis alone says that it
                // belongs to z.
                k.value.x = ReadNumber(key[1], where, "a one-axis key's value");
            } else {
                if (!key[1].is_array() || key[1].size() != 3)
                    Fail(where, "a key of a whole " + base + " is [time, [x, y, z]], found " + Shown(key));
                for (int i = 0; i < 3; ++i)
                    k.value[i] = ReadNumber(key[1][static_cast<size_t>(i)], where, "a key's value");
            }
            curve.keys.push_back(k);
        }
        // Keys may be written in any order; after this their times never decrease. Two keys at the
        // same time keep their file order.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        return curve;
    }

    static AnimationEvent ReadEvent(const Json& entry, const AnimationClip& clip, const std::string& where) {
        CheckObject(entry, {"time", "operation", "arg"}, where);
        AnimationEvent e;
        if (!Member(entry, "time")) Fail(where, "\"time\" is needed");
        e.time = ReadNumber(entry, "time", 0, where);
        e.operation = ReadText(entry, "operation", where);
        // Both ends belong to the clip: in a clip of 2 seconds an event at 0 or at exactly 2 is
        // accepted, one at 2.5 is refused.
        if (e.time < 0 || e.time > clip.length)
            Fail(where + " ('" + e.operation + "')",
                 "its time lies outside the clip (0 to " + std::to_string(clip.length) + " s)");
        if (const Json* arg = Member(entry, "arg")) {
            // The integer test must come first, because an integer also passes is_number: 3
            // becomes an int and 3.5 a float. Without an "arg" the event keeps its initial, unset
            // argument.
            if (arg->is_number_integer())
                e.arg.emplace<int>(ReadInteger(*arg, where, "\"arg\""));
            else if (arg->is_number())
                e.arg.emplace<float>(ReadNumber(*arg, where, "\"arg\""));
            else if (arg->is_string())
                e.arg.emplace<std::string>(arg->get<std::string>());
            else
                Fail(where, "\"arg\" must be an integer, a number or a text");
        }
        return e;
    }

    // Reads all states before the default and the transitions, since both name states and a
    // transition may lead to one written later. The final partition keeps the file order within
    // each group: A to B, * to C, B to A, * to D becomes * to C, * to D, A to B, B to A.
    void ReadLayer(const Json& entry) {
        // The layer is added only at the end, so the size is its own index: an unnamed second
        // layer is reported as "layer 1".
        const std::string where = Named(entry, "layer", "layer " + std::to_string(out_.layers.size()));
        AnimatorLayer layer;
        layer.name = ReadText(entry, "name", where);
        CheckObject(entry, {"name", "weight", "default", "states", "transitions"}, where);
        for (const auto& other : out_.layers)
            if (other.name == layer.name) Fail(where, "the name is used twice");
        layer.weight = ReadNumber(entry, "weight", 1, where);
        if (layer.weight < 0 || layer.weight > 1) Fail(where, "\"weight\" must lie in [0, 1]");
        const Json& states = ReadList(entry, "states", where);
        if (states.empty()) Fail(where, "a layer needs at least one state");
        for (const Json& state : states) {
            AnimatorState s = ReadState(state, where);
            // As with parameters, states are found by hash alone, so two names that share a hash
            // cannot live in one layer. The same name in two different layers is fine, because the
            // search stays within this layer.
            if (layer.FindState(s.nameHash) >= 0)
                Fail(where + ": " + Quoted("state", s.name), "the name is used twice (or shares its hash)");
            layer.states.push_back(std::move(s));
        }
        // Without the key the layer keeps the initial defaultState of AnimatorLayer.
        if (Member(entry, "default"))
            layer.defaultState = StateOf(layer, ReadText(entry, "default", where), where);
        for (const Json& transition : ReadList(entry, "transitions", where))
            layer.transitions.push_back(ReadTransition(transition, layer, where + ": transition"));
        // Transitions from any state are tried before a state's own.
        std::stable_partition(
            layer.transitions.begin(), layer.transitions.end(),
            [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
        out_.layers.push_back(std::move(layer));
    }

    static int StateOf(const AnimatorLayer& layer, const std::string& name, const std::string& where) {
        const int index = layer.FindState(Animator::StringToHash(name));
        // The hash finds a candidate and the text confirms it; otherwise an unknown name that
        // happens to share a state's hash would silently point to that state.
        if (index < 0 || layer.states[static_cast<size_t>(index)].name != name)
            Fail(where, "unknown state '" + name + "'");
        return index;
    }

    // Gives the state a clip index in each case. A text names a shared clip of the document, an
    // object is a clip of the state's own, and with no "clip" the state gets an empty clip with
    // the initial length of AnimationClip.
    AnimatorState ReadState(const Json& entry, const std::string& layerWhere) {
        const std::string where = layerWhere + ": " + Named(entry, "state", "state");
        AnimatorState state;
        state.name = ReadText(entry, "name", where);
        state.nameHash = Animator::StringToHash(state.name);
        CheckObject(entry, {"name", "clip", "speed", "behaviours"}, where);
        state.speed = ReadNumber(entry, "speed", 1, where);
        // Zero is allowed and makes a state whose time stands still; negative speeds are refused,
        // so playback does not run backwards.
        if (!(state.speed >= 0 && state.speed <= AnimationClip::kMaxSpeed))
            Fail(where, "\"speed\" must be from 0 to " + Shown(AnimationClip::kMaxSpeed));
        const Json* clip = Member(entry, "clip");
        if (clip && clip->is_string()) {
            auto it = clipIndex_.find(clip->get<std::string>());
            if (it == clipIndex_.end()) Fail(where, "unknown clip '" + clip->get<std::string>() + "'");
            state.clip = it->second;
        } else {
            AnimationClip own;
            own.name = state.name;
            if (clip) own = ReadClip(*clip, state.name, where + ": clip");
            // Own clips go after the named ones: with two named clips, the first own clip gets
            // index 2. They are not entered in clipIndex_, so other states cannot name them.
            state.clip = static_cast<int>(out_.clips.size());
            out_.clips.push_back(std::move(own));
        }
        const Json& behaviours = ReadList(entry, "behaviours", where);
        for (size_t i = 0; i < behaviours.size(); ++i)
            state.behaviours.push_back(
                ReadBehaviour(behaviours[i], where + ": behaviour " + std::to_string(i)));
        return state;
    }

    // Builds the behaviour once, with its fields filled in, as the state's prototype. The place is
    // taken by value because the type name is added to it for the later messages.
    AnimatorStateBehaviour ReadBehaviour(const Json& entry, std::string where) {
        CheckObject(entry, {"type", "fields"}, where);
        const std::string typeName = ReadText(entry, "type", where);
        where += " (" + typeName + ")";
        AnimatorStateBehaviour out;
        out.type = StateMachineBehaviourType::Find(typeName);
        if (!out.type) Fail(where, "unknown behaviour type '" + typeName + "'");
        std::shared_ptr<StateMachineBehaviour> behaviour = out.type->Create();
        if (const Json* fields = Member(entry, "fields")) {
            if (!fields->is_object()) Fail(where, "\"fields\" must be an object");
            // Shared by the fields of this behaviour and gone at the end of the block, so deferred
            // work has to run before then.
            BehaviourFieldContext context(resources_);
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                const FieldTable::Entry* field = out.type->fields().Find(it.key());
                if (!field) Fail(where, "unknown field '" + it.key() + "'");
                try {
                    field->read(out.type->FieldTargetOf(*behaviour), it.value(), context);
                    // Run after each field and inside the try, so that a fault in deferred work is
                    // reported under the field that caused it.
                    context.RunDeferred();
                } catch (const FieldError& e) {
                    Fail(where + ": field '" + it.key() + "'", e.what());
                }
            }
        }
        out.prototype = std::move(behaviour);
        return out;
    }

    // Needs the layer's states to be complete, as both ends are stored as indexes into them.
    AnimatorTransition ReadTransition(const Json& entry, const AnimatorLayer& layer,
                                      const std::string& where) {
        CheckObject(entry, {"from", "to", "exitTime", "conditions"}, where);
        AnimatorTransition t;
        const std::string from = ReadText(entry, "from", where);
        // "*" is tested before the states are searched, so a state with that very name could not
        // be used as a source.
        t.from = from == "*" ? AnimatorTransition::kAnyState : StateOf(layer, from, where);
        t.to = StateOf(layer, ReadText(entry, "to", where), where);
        const std::string place = where + " " + from + " -> " + layer.states[static_cast<size_t>(t.to)].name;
        if (Member(entry, "exitTime")) {
            t.hasExitTime = true;
            t.exitTime = ReadNumber(entry, "exitTime", 0, place);
            // There is no upper limit, because normalized time keeps growing past 1: an exit time
            // of 2.5 lies in the middle of the third loop.
            if (t.exitTime < 0) Fail(place, "\"exitTime\" must not be negative");
        }
        for (const Json& condition : ReadList(entry, "conditions", place))
            t.conditions.push_back(ReadCondition(condition, place));
        // With neither, nothing would say when to leave the state. An empty "conditions" list
        // counts as none.
        if (!t.hasExitTime && t.conditions.empty())
            Fail(place, "a transition needs an \"exitTime\" or \"conditions\"");
        return t;
    }

    // Checks the keys twice: first against those of all kinds, to be able to read the parameter's
    // name, then against those that fit the kind of the parameter found. So "is" on a float
    // parameter passes the first check and fails the second.
    AnimatorCondition ReadCondition(const Json& entry, const std::string& where) {
        using Mode = AnimatorCondition::Mode;
        CheckObject(entry, {"parameter", "is", "equals", "notEquals", "greater", "less"}, where);
        const std::string name = ReadText(entry, "parameter", where);
        const std::string place = where + ": condition on '" + name + "'";
        AnimatorCondition c;
        c.parameter = out_.FindParameter(Animator::StringToHash(name));
        if (c.parameter < 0) Fail(place, "unknown parameter");
        const AnimatorParameter& p = out_.parameters[static_cast<size_t>(c.parameter)];
        auto only = [&](std::initializer_list<std::string_view> keys) { CheckObject(entry, keys, place); };
        switch (p.kind) {
            case AnimatorParameterKind::Trigger:
                only({"parameter"});
                break;
            case AnimatorParameterKind::Bool:
                only({"parameter", "is"});
                // A bare {"parameter": "grounded"} means that the bool must be true, and "is":
                // false turns the test round.
                c.mode = ReadBool(entry, "is", true, place) ? Mode::If : Mode::IfNot;
                break;
            case AnimatorParameterKind::Int:
            case AnimatorParameterKind::Float: {
                const bool isInt = p.kind == AnimatorParameterKind::Int;
                if (isInt)
                    only({"parameter", "equals", "notEquals", "greater", "less"});
                else
                    only({"parameter", "greater", "less"});
                // The keys are known to be valid by now, so a size of 2 means the parameter and
                // exactly one comparison. A "greater" together with a "less" makes 3 and is
                // refused; a range is written as two conditions.
                if (entry.size() != 2)
                    Fail(place, isInt
                                    ? "needs exactly one of \"equals\", \"notEquals\", \"greater\", \"less\""
                                    : "needs exactly one of \"greater\", \"less\"");
                for (const auto& [key, mode] :
                     {std::pair{"equals", Mode::Equals}, std::pair{"notEquals", Mode::NotEquals},
                      std::pair{"greater", Mode::Greater}, std::pair{"less", Mode::Less}})
                    if (const Json* v = Member(entry, key)) {
                        c.mode = mode;
                        const std::string what = "\"" + std::string(key) + "\"";
                        // An int parameter takes only an integer here, although the threshold is
                        // kept as a float for both kinds: "less": 2.5 is refused for it.
                        c.threshold = isInt ? static_cast<float>(ReadInteger(*v, place, what))
                                            : ReadNumber(*v, place, what);
                    }
                break;
            }
        }
        return c;
    }

    AnimatorController& out_;
    Resources& resources_;
    // Holds positions in out_.clips and not pointers, because states add their own clips to that
    // vector while names are still being looked up, and its elements may move.
    std::map<std::string, int, std::less<>> clipIndex_;
};

}  // namespace

int AnimatorLayer::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// While a document is being read this sees only the parameters added so far, which is what
// ReadParameter relies on to find a repeated name.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Reports failure by a null result and a text in error that starts with the file name; it logs
// nothing itself. The file name serves messages and the controller's own record, since the text
// has already been read.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& file,
                                                                    Resources& resources,
                                                                    std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->file = file;
    Json document;
    if (!ParseJson(text, document, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    try {
        Reader(*controller, resources).Read(document);
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
    return controller;
}

std::string AnimatorControllers::FileOf(std::string_view name) const {
    return world_.contentRoot() + "/animation/" + std::string(name) + ".json";
}

// Returns null when the controller cannot be used, with the reason logged by the call that first
// tried it. A name is looked up in the cache before anything else, so a file changed after its
// first load is not read again here.
std::shared_ptr<const AnimatorController> AnimatorControllers::Load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string file = FileOf(name);
    std::shared_ptr<const AnimatorController> controller;
    std::string text, error;
    // The name must pass as a content path before the file is opened; a refusal gets its own
    // message, distinct from that of a file that cannot be read.
    if (!ResolveContentPath(world_.contentRoot() + "/animation", std::string(name) + ".json", error)) {
        Log::Error("Animator controller '" + std::string(name) + "': " + error);
    } else if (!ReadTextFile(file, text, error)) {
        Log::Error(file + ": no such animator controller ('" + std::string(name) + "'): " + error);
    } else {
        controller = AnimatorController::Parse(text, file, world_.resources(), error);
        if (!controller) Log::Error(error);
    }
    // A bad controller is remembered too, so that each of its animators does not log it again.
    cache_.emplace(std::string(name), controller);
    return controller;
}

}  // namespace engine
