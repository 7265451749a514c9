// The tween calls game code makes, on the current world's TweenSystem: value tweens through a getter and
// a setter, transform shortcuts, delayed calls and kills by target. Every tween eases with OutQuad unless
// told otherwise, runs on game time and kills itself once complete (see TweenHandle for the options).
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Transform;

// The value type a getter gives: float and int values can be tweened through To.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
template <class V>
concept TweenScalar = std::same_as<V, float> || std::same_as<V, int>;

class Tweens {
public:
    // Drives a float or int (the getter's type; ints are rounded half to even) to `end` in `duration`
    // seconds. The getter is read when the tween starts.
    template <class Getter, class Setter>
    requires TweenScalar<TweenValueOf<Getter>> && std::invocable<Setter&, TweenValueOf<Getter>>
    static TweenHandle To(Getter getter, Setter setter, TweenValueOf<Getter> end, float duration) {
        return ToValue(nullptr, std::move(getter), std::move(setter), end, duration);
    }
    // The same, bound to `target`: killed with it (without callbacks) and by Kill(target). This is the
    // form for tweens of a component's value (a fill amount, a volume).
    template <class Getter, class Setter>
    requires TweenScalar<TweenValueOf<Getter>> && std::invocable<Setter&, TweenValueOf<Getter>>
    static TweenHandle To(const Object& target, Getter getter, Setter setter, TweenValueOf<Getter> end,
                          float duration) {
        return ToValue(&target, std::move(getter), std::move(setter), end, duration);
    }

    // Transform shortcuts, each bound to the transform (so Kill(transform) ends them).
    // To a world position, or a local one.
    static TweenHandle Move(Transform& transform, const Vector3& end, float duration);
    // The same in place of `replaced`, which is killed; its storage serves the new move (see
    // TweenSystem::ReplaceVector).
    static TweenHandle Move(Transform& transform, const Vector3& end, float duration,
                            const TweenHandle& replaced);
    static TweenHandle LocalMove(Transform& transform, const Vector3& end, float duration);
    // World rotation to Euler angles in degrees.
    static TweenHandle Rotate(Transform& transform, const Vector3& endEulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    // Local scale.
    static TweenHandle Scale(Transform& transform, const Vector3& end, float duration);
    static TweenHandle Scale(Transform& transform, float end, float duration);
    // Shakes the local scale around its start by up to `punch` and returns exactly to the start: about
    // vibrato swings per second, elasticity in [0, 1] sizing the swings back past the start.
    static TweenHandle PunchScale(Transform& transform, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1);

    // Calls back once `seconds` of game time (real time with ignoreTimeScale) have passed.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale = false);
    // The same again with the call `ran`, kept after it completed (SetAutoKill(false)), in its place;
    // an inactive handle when it cannot serve (see TweenSystem::RenewCall).
    static TweenHandle DelayedCallAgain(float seconds, const TweenHandle& ran);

    // Kills every tween bound to the target (completing each first with complete); returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens alive in the current world.
    static int ActiveCount();

private:
    static TweenSystem& System() { return World::Current().Get<TweenSystem>(); }

    template <class Getter, class Setter, class V = TweenValueOf<Getter>>
    static TweenHandle ToValue(const Object* target, Getter getter, Setter setter, V end, float duration) {
        if constexpr (std::same_as<V, float>)
            return System().AddFloat(target, std::move(getter), std::move(setter), end, duration);
        else
            return System().AddInt(target, std::move(getter), std::move(setter), end, duration);
    }
};

}  // namespace engine
