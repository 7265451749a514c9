// Keyframed animation clips: curves that move the transforms of an object and its children, and events
// that call a named operation on the object at set times. Clips are read from controller files
// (AnimatorController.h) and played by the Animator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Operations.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform property a curve drives; rotations are Euler angles in degrees.
enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vector3 value;  // a one-axis curve keeps its value in x
};

struct AnimationCurve {
    std::string path;  // relative path of names from the animated object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    int axis = -1;               // 0, 1 or 2 for one axis (x, y, z); -1 for all three
    bool step = false;           // each key holds until the next instead of a straight line between them
    std::vector<Keyframe> keys;  // in time order, at least one

    // The value at `time` in clip seconds; before the first key and after the last the nearest key holds.
    Vector3 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;  // clip seconds, within [0, length]
    std::string operation;
    OperationArg arg;
};

struct AnimationClip {
    // What a controller file may give, far beyond our clips: a shorter loop, or a state or animator played
    // faster, would pass through its events without end in every frame.
    static constexpr float kMinLength = 0.01f;  // s
    static constexpr float kMaxLength = 3600;   // s
    static constexpr float kMaxSpeed = 100;
    static constexpr size_t kMaxCurves = 256;
    static constexpr size_t kMaxKeys = 10000;  // per curve
    static constexpr size_t kMaxEvents = 256;

    std::string name;
    float length = 1;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // in time order

    // An event reached by playback: when (in seconds since the state began) and which.
    struct EventHit {
        double at;
        int64_t
            loop;  // which pass through the clip, so that one loop's end comes before the next one's start
        size_t index;
    };

    // The clip time shown after `played` seconds of playback: wrapped for a loop, held at the end otherwise.
    float SampleTime(double played) const;
    // Appends, in time order, every event occurrence in (from, to] — [from, to] with includeFrom — of
    // playback time; a looping clip repeats its events once per loop.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<EventHit>& out) const;
};

}  // namespace engine
