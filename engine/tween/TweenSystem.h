// Tweens: values driven from a start to an end over time along an ease, advanced at frame step 8.
// TweenSystem keeps one world's tweens; TweenHandle is what game code keeps and steers them with. Tweens
// are made through the facade in Tweens.h.
//
// Timing: a tween counts time from the frame clock at its creation (or last rewind), so one made during
// a frame's Update first moves in the next frame; one made before the first frame moves in the first.
// Game-time tweens stand still at time scale 0; real-time ones (SetUpdate(true)) follow the unscaled
// clock, which like game time counts a stalled frame as at most TimeState::kMaximumDeltaTime. The start
// value is read from the getter when the tween starts (after its delay), and the last step sets exactly
// the end value (the start again after an even number of yoyo loops).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/AdvanceList.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TimeState;
struct TweenState;
class TweenSystem;
class World;

// Restart: each loop runs from the start again. Yoyo: every second loop runs back to the start.
enum class LoopType : uint8_t { Restart, Yoyo };

// Fast: the shortest turn to the end rotation. FastBeyond360: each Euler angle moves the whole way
// from the start angle to the end one, so 0 -> 720 turns twice.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

// A copyable reference to a tween. Once the tween is killed (or completed with auto-kill, or its target
// is gone, or its world is gone) the handle reads as inactive and every operation on it does nothing.
class TweenHandle {
public:
    // A handle to no tween.
    TweenHandle() = default;

    // Settings; each returns the handle for chaining.
    TweenHandle& SetEase(Ease ease);
    // Waits this long before starting (and again after each rewind). Negative delays count as 0.
    TweenHandle& SetDelay(float seconds);
    // Plays `loops` times (0 counts as 1, a negative count loops for ever).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on the unscaled clock, ignoring the time scale.
    TweenHandle& SetUpdate(bool realTime);
    // False: the tween stays (idle, at its end) after completing, ready to be rewound and played again.
    TweenHandle& SetAutoKill(bool autoKill);
    // Runs after every step that changed the value (the last one included).
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Runs when the tween completes (not when it is killed without completing).
    TweenHandle& OnComplete(std::function<void()> callback);

    // New start or end values: numbers for float and int tweens (int ones round them), vectors for the
    // others (Euler angles for rotations, the punch for punches); a mismatch is logged and ignored. Both
    // rewind the tween to its start without changing whether it plays; a given start value is kept
    // instead of reading the getter.
    TweenHandle& ChangeStartValue(double value);
    TweenHandle& ChangeStartValue(const Vector3& value);
    TweenHandle& ChangeEndValue(double value);
    TweenHandle& ChangeEndValue(const Vector3& value);

    // Rewinds to the start (delay included) and plays. The target is not touched until the next step.
    void Restart();
    // Plays a paused tween on; a completed one stays at its end until rewound.
    void Play();
    // Plays on towards the end (tweens here only run forwards, so this is Play).
    void PlayForward() { Play(); }
    void Pause();
    // Jumps to the end: sets the end value, runs OnUpdate and OnComplete (and kills the tween with
    // auto-kill). Does nothing to a tween that loops for ever.
    void Complete();
    // Removes the tween at once; with complete, Complete() runs first.
    void Kill(bool complete = false);

    // Not killed, its target (if any) alive.
    bool IsActive() const;
    // Active, not paused and not completed.
    bool IsPlaying() const;

    bool operator==(const TweenHandle& other) const = default;

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem& system, uint64_t id);
    TweenState* State() const;

    Ref<TweenSystem> system_;
    uint64_t id_ = 0;
};

// A world's tweens. It is an Object so that handles can tell when it (and its world) is gone.
class TweenSystem final : public WorldSystem, public Object {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Frame step 8: every playing tween moves on by its clock's delta time.
    void Advance(const TimeState& time) override;

    // Tweens on a value reached through a getter and a setter; with a target, the tween is bound to that
    // object (killed with it, found by Kill(target)). A negative duration is logged and taken as 0.
    TweenHandle AddFloat(const Object* target, std::function<float()> getter,
                         std::function<void(float)> setter, float end, float duration);
    TweenHandle AddInt(const Object* target, std::function<int()> getter, std::function<void(int)> setter,
                       int end, float duration);
    TweenHandle AddVector(const Object* target, std::function<Vector3()> getter,
                          std::function<void(const Vector3&)> setter, const Vector3& end, float duration);
    // replaced.Kill() and AddVector in one, the replaced tween's storage serving the new one while it is
    // still kept: for a move made again every frame, which then makes nothing on the heap.
    TweenHandle ReplaceVector(TweenHandle replaced, const Object* target, std::function<Vector3()> getter,
                              std::function<void(const Vector3&)> setter, const Vector3& end, float duration);
    // Rotation to Euler angles (degrees).
    TweenHandle AddRotation(const Object* target, std::function<Quaternion()> getter,
                            std::function<void(const Quaternion&)> setter, const Vector3& endEuler,
                            float duration, RotateMode mode);
    // Swings the value around its start by up to `punch` and brings it back exactly to the start:
    // max(2, vibrato * duration) swings, each smaller than the last; elasticity (clamped to [0, 1]) is
    // how far the back swings go past the start relative to the forward ones.
    TweenHandle AddPunch(const Object* target, std::function<Vector3()> getter,
                         std::function<void(const Vector3&)> setter, const Vector3& punch, float duration,
                         int vibrato, float elasticity);
    // Runs the callback once `seconds` have passed (as the tween's OnComplete).
    TweenHandle AddCall(float seconds, std::function<void()> callback, bool realTime);
    // The call `ran` (kept after it completed, SetAutoKill(false)) made to run again once `seconds` have
    // passed, in place: its callback and settings kept, it goes last in creation order as a new call
    // would, and nothing is freed or made. An inactive handle when `ran` is no call of this system that
    // has completed, or during the advance.
    TweenHandle RenewCall(const TweenHandle& ran, float seconds);

    // Kills the tweens bound to the target (completing each first with complete); returns how many.
    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);
    // Tweens neither killed nor bound to a gone target.
    int ActiveCount() const;

private:
    friend class TweenHandle;

    TweenHandle Add(std::unique_ptr<TweenState> state, const Object* target, float duration);
    void Step(TweenState& t, double dt);
    void Begin(TweenState& t);
    void Finish(TweenState& t);
    void Apply(TweenState& t, float progress);
    void CompleteNow(TweenState& t);
    void Rewind(TweenState& t);
    void KillNow(TweenState& t);

    const TimeState& time_;
    AdvanceList<TweenState> tweens_;
};

}  // namespace engine
