/*
 * Makes and ends tweens on the world that is current at the moment of each call, so kills and
 * counts reach that world's tweens only. The transform shortcuts get a getter and setter from
 * Accessors and also pass the transform as target, which ties the tween's life to it. The getter
 * is read when the tween starts, not here, so a delayed tween sets off from wherever the transform
 * is by then.
 */
#include "engine/tween/Tweens.h"

#include <functional>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Getter and setter of one of the transform's values, through a reference that cannot dangle. The
// members are template arguments so that each function holds only the reference, small enough to be
// kept without a heap allocation.
template <class Value, auto Get, auto Set>
auto Accessors(Transform& transform) {
    const Ref<Transform> t(&transform);
    return std::pair{std::function<Value()>([t] { return ((*t).*Get)(); }),
                     std::function<void(const Value&)>([t](const Value& v) { ((*t).*Set)(v); })};
}

}  // namespace

TweenHandle Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    auto [get, set] = Accessors<Vector3, &Transform::position, &Transform::SetPosition>(transform);
    return System().AddVector(&transform, std::move(get), std::move(set), end, duration);
}

// The new move reads its own start, so one replaced every frame carries on from the position
// reached. With an inactive `replaced` this is a plain Move.
TweenHandle Tweens::Move(Transform& transform, const Vector3& end, float duration,
                         const TweenHandle& replaced) {
    auto [get, set] = Accessors<Vector3, &Transform::position, &Transform::SetPosition>(transform);
    return System().ReplaceVector(replaced, &transform, std::move(get), std::move(set), end, duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    auto [get, set] = Accessors<Vector3, &Transform::localPosition, &Transform::SetLocalPosition>(transform);
    return System().AddVector(&transform, std::move(get), std::move(set), end, duration);
}

TweenHandle Tweens::Rotate(Transform& transform, const Vector3& endEulerDegrees, float duration,
                           RotateMode mode) {
    auto [get, set] = Accessors<Quaternion, &Transform::rotation, &Transform::SetRotation>(transform);
    return System().AddRotation(&transform, std::move(get), std::move(set), endEulerDegrees, duration, mode);
}

TweenHandle Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    auto [get, set] = Accessors<Vector3, &Transform::localScale, &Transform::SetLocalScale>(transform);
    return System().AddVector(&transform, std::move(get), std::move(set), end, duration);
}

TweenHandle Tweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

// The punch returns to the scale found when it starts, so one begun halfway through another scale
// tween ends at that halfway size. With vibrato 10, 0.5 seconds gives 5 swings and 0.1 seconds
// gives 2, the minimum.
TweenHandle Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
    auto [get, set] = Accessors<Vector3, &Transform::localScale, &Transform::SetLocalScale>(transform);
    return System().AddPunch(&transform, std::move(get), std::move(set), punch, duration, vibrato,
                             elasticity);
}

// No target is passed, so Kill(target) cannot find this call; stopping it early takes its handle
// or KillAll.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    return System().AddCall(seconds, std::move(callback), ignoreTimeScale);
}

// During the advance, as in a callback run by it, this gives an inactive handle, so callers need
// DelayedCall to fall back on.
TweenHandle Tweens::DelayedCallAgain(float seconds, const TweenHandle& ran) {
    return System().RenewCall(ran, seconds);
}

int Tweens::Kill(const Object& target, bool complete) {
    return System().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return System().KillAll(complete);
}

int Tweens::ActiveCount() {
    return System().ActiveCount();
}

}  // namespace engine
