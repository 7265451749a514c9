/*
 * Moves values from a start to an end over time through stored getters and setters. The Add
 * functions fill a TweenState and give it to the AdvanceList, and handles find it again by id on
 * each call. Every frame, Advance passes the frame's time to Step, which uses up the delay, has
 * Begin read the start value, counts loops and writes through Apply or ends in Finish. CompleteNow
 * jumps to Finish directly. Getters, setters and callbacks may end or rewind the tween they belong
 * to, so its state is checked again before work goes on after them. Ending only marks a tween,
 * which keeps references to it valid until a pass is over.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Frame times are sums of floats: a step this close to a boundary counts as reaching it, so that a
// 1 s tween on 1/50 s frames (whose float sum falls just short of 1 s) ends in frame 50, not 51.
constexpr double kTolerance = 1e-6;

// Begin calls get when no start value is known yet; Apply calls set with each new value.
struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
};
struct IntAccess {
    std::function<int()> get;
    std::function<void(int)> set;
};
struct VectorAccess {
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
};
struct RotationAccess {
    std::function<Quaternion()> get;
    std::function<void(const Quaternion&)> set;
};

// Shared so that a running callback stays alive while it replaces itself.
using Callback = std::shared_ptr<const std::function<void()>>;

// An exception from the callback passes through. During a pass the list logs it and ends the tween
// being stepped; from Complete or Kill outside a pass it reaches the caller.
void Run(const Callback& callback) {
    if (!callback) return;
    const Callback running = callback;  // NOLINT(performance-unnecessary-copy-initialization): keeps
                                        // the callback alive while it may replace itself
    (*running)();
}

float ValidDuration(float duration) {
    // NaN fails this test as well and becomes 0.
    if (duration >= 0) return duration;
    Log::Error("Tween: negative duration " + std::to_string(duration) + "; taken as 0");
    return 0;
}

}  // namespace

// Bound (AdvanceItem::bound) to its target, if it has one.
struct TweenState : AdvanceItem {
    // The kind decides which alternative `access` holds and which start and end fields count. They
    // must agree, or std::get throws; Vector and Punch share VectorAccess.
    enum class Kind : uint8_t { Call, Float, Int, Vector, Rotation, Punch };

    TweenSystem* system = nullptr;  // the owner, which outlives its tweens
    Kind kind = Kind::Call;

    // Length of one loop. The delay is waited out once, before the first loop, so 3 loops of 2 s
    // after a delay of 1 s take 7 s.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // negative: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    RotateMode rotateMode = RotateMode::Fast;
    bool realTime = false;
    // When false, a completed tween stays in the list, so that its handles can still restart it,
    // until it is killed or its target is found gone.
    bool autoKill = true;

    // Time waited so far, set to exactly `delay` once the wait is over.
    double delayElapsed = 0;
    // Time into the present loop; Step takes whole loops off it.
    double loopElapsed = 0;
    // For an endless tween this is only 0 or 1, enough to tell the direction of a yoyo.
    int completedLoops = 0;
    bool hasStart = false;  // the start value is known (read at start, or given)
    bool playing = true;
    bool complete = false;

    // Empty for a Call, which has no value to move.
    std::variant<std::monostate, FloatAccess, IntAccess, VectorAccess, RotationAccess> access;
    // Float and int tweens use the scalars; the others the vectors (Euler angles for rotations, the
    // punch as the end of a punch).
    double startScalar = 0;
    double endScalar = 0;
    Vector3 startVector;
    Vector3 endVector;
    Quaternion startRotation;
    Quaternion endRotation;
    // Number of segments in a punch. AddPunch keeps it at 2 or more, so there is at least one
    // swing out and one back.
    int swings = 2;
    // Size of the backward peaks relative to the forward ones, from 0 (none) to 1 (full).
    float elasticity = 1;

    Callback onUpdate;
    Callback onComplete;

    bool TakesNumbers() const { return kind == Kind::Float || kind == Kind::Int; }
    // Rotations count as vectors because handles take them as Euler angles.
    bool TakesVectors() const {
        return kind == Kind::Vector || kind == Kind::Rotation || kind == Kind::Punch;
    }
    // A number as the tween will hold it: an int tween rounds (halves to even), a float one keeps a float.
    double Scalar(double value) const {
        return kind == Kind::Int ? std::nearbyint(value) : double{static_cast<float>(value)};
    }
    bool Finite() const { return loops >= 0; }

    // Progress of the present loop in [0, 1], running backwards in the back loops of a yoyo.
    float LoopProgress() const {
        // Divides by the duration; Step sends durations near 0 to Finish before getting here.
        const auto p = static_cast<float>(std::clamp(loopElapsed / duration, 0.0, 1.0));
        return loopType == LoopType::Yoyo && completedLoops % 2 == 1 ? 1.0f - p : p;
    }
    // An even number of yoyo loops ends back at the start.
    float FinalProgress() const { return loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.0f : 1.0f; }

    // Offset of a punch from its start at progress p in (0, 1): swings between shrinking peaks, each
    // segment eased on its own.
    Vector3 PunchOffset(float p) const {
        // The minimum keeps a product that rounds up to `swings` in the last segment. With 4
        // swings, p = 0.3 gives 1.2: segment 1, a fifth of the way from Peak(0) to Peak(1).
        const int segment = std::min(swings - 1, static_cast<int>(p * static_cast<float>(swings)));
        const float local = p * static_cast<float>(swings) - static_cast<float>(segment);
        const float from = segment == 0 ? 0.0f : Peak(segment - 1);
        const float to = Peak(segment);
        return endVector * (from + (to - from) * Easing::Evaluate(ease, local));
    }
    // Peak i as a fraction of the punch: shrinking, forwards and back in turn, the last one at the start.
    float Peak(int i) const {
        if (i == swings - 1) return 0.0f;
        // With 4 swings and elasticity 0.5 the peaks are 1, -0.375, 0.5 and 0.
        const float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        return i % 2 == 0 ? size : -size * elasticity;
    }
};

namespace {

// The tween if it takes values of the given sort; a mismatch is logged and gives nullptr.
TweenState* Fitting(TweenState* t, bool vectors, const char* operation) {
    // A null tween passes through without a log line, since using a handle whose tween is over is
    // no error. A Call fits neither sort.
    if (!t || (vectors ? t->TakesVectors() : t->TakesNumbers())) return t;
    Log::Error(std::string("Tween: ") + operation + (vectors ? " with a vector" : " with a number") +
               " does not fit this tween; ignored");
    return nullptr;
}

}  // namespace

// ---- TweenHandle ----------------------------------------------------------------------------------

TweenHandle::TweenHandle(TweenSystem& system, uint64_t id) : system_(&system), id_(id) {}

// Looks the tween up afresh, giving nullptr once it has ended or its system is gone. The pointer
// is for use at once, not for keeping.
TweenState* TweenHandle::State() const {
    TweenSystem* system = system_.get();
    return system ? system->tweens_.Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* t = State()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenState* t = State()) {
        if (seconds < 0) Log::Error("Tween: negative delay " + std::to_string(seconds) + "; taken as 0");
        // Step compares the time waited with this value, so raising it after the wait is over
        // makes the tween wait again for the difference.
        t->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenState* t = State()) {
        // A count of 0 means one loop; negative counts are kept and mean endless.
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    if (TweenState* t = State()) t->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenState* t = State()) t->autoKill = autoKill;
    return *this;
}

// Replaces the earlier callback rather than adding to it; an empty function clears it.
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenState* t = State())
        t->onUpdate = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenState* t = State())
        t->onComplete =
            callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

TweenHandle& TweenHandle::ChangeStartValue(double value) {
    if (TweenState* t = Fitting(State(), false, "ChangeStartValue")) {
        t->startScalar = t->Scalar(value);
        // Begin is skipped from now on, so the getter is not asked and this value stands.
        t->hasStart = true;
        t->system->Rewind(*t);
    }
    return *this;
}

TweenHandle& TweenHandle::ChangeStartValue(const Vector3& value) {
    if (TweenState* t = Fitting(State(), true, "ChangeStartValue")) {
        t->startVector = value;
        // Both forms are kept: Fast rotations interpolate the quaternion, the others the angles.
        t->startRotation = Quaternion::Euler(value);
        t->hasStart = true;
        t->system->Rewind(*t);
    }
    return *this;
}

TweenHandle& TweenHandle::ChangeEndValue(double value) {
    if (TweenState* t = Fitting(State(), false, "ChangeEndValue")) {
        // A start value already known is kept, so the new run goes from the old start, not from
        // where the value is now.
        t->endScalar = t->Scalar(value);
        t->system->Rewind(*t);
    }
    return *this;
}

TweenHandle& TweenHandle::ChangeEndValue(const Vector3& value) {
    if (TweenState* t = Fitting(State(), true, "ChangeEndValue")) {
        t->endVector = value;
        t->endRotation = Quaternion::Euler(value);
        t->system->Rewind(*t);
    }
    return *this;
}

void TweenHandle::Restart() {
    if (TweenState* t = State()) {
        // Runs the delay again but keeps the known start value; the getter is not asked a second
        // time.
        t->system->Rewind(*t);
        // Finish clears this flag, so rewinding alone would leave a completed tween idle.
        t->playing = true;
    }
}

void TweenHandle::Play() {
    TweenState* t = State();
    // A completed tween has to be rewound first; playing it as it stands does nothing.
    if (t && !t->complete) t->playing = true;
}

void TweenHandle::Pause() {
    if (TweenState* t = State()) t->playing = false;
}

void TweenHandle::Complete() {
    if (TweenState* t = State()) t->system->CompleteNow(*t);
}

void TweenHandle::Kill(bool complete) {
    TweenState* t = State();
    if (!t) return;
    // Does nothing for an endless or already completed tween, which is then ended without
    // OnComplete. If completing has ended the tween already, ending it again changes nothing.
    if (complete) t->system->CompleteNow(*t);
    t->system->KillNow(*t);
}

bool TweenHandle::IsActive() const {
    const TweenState* t = State();
    // A completed tween that is not auto-killed still counts as active, though not as playing.
    return t && !t->BoundObjectGone();
}

bool TweenHandle::IsPlaying() const {
    const TweenState* t = State();
    return t && !t->BoundObjectGone() && t->playing && !t->complete;
}

// ---- TweenSystem ----------------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : time_(world.time()), tweens_("tween", "killed") {}

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Add(std::unique_ptr<TweenState> state, const Object* target, float duration) {
    state->system = this;
    state->duration = ValidDuration(duration);
    if (target) {
        // Once the target is gone, the next pass that would step the tween ends it instead, before
        // any getter or setter is called. A paused tween is skipped before that check.
        state->bound = true;
        state->boundTo = target->id();
    }
    return TweenHandle(*this, tweens_.Add(std::move(state), time_.frameCount));
}

TweenHandle TweenSystem::AddFloat(const Object* target, std::function<float()> getter,
                                  std::function<void(float)> setter, float end, float duration) {
    auto t = std::make_unique<TweenState>();
    t->kind = TweenState::Kind::Float;
    t->access = FloatAccess{std::move(getter), std::move(setter)};
    t->endScalar = end;
    return Add(std::move(t), target, duration);
}

TweenHandle TweenSystem::AddInt(const Object* target, std::function<int()> getter,
                                std::function<void(int)> setter, int end, float duration) {
    auto t = std::make_unique<TweenState>();
    t->kind = TweenState::Kind::Int;
    t->access = IntAccess{std::move(getter), std::move(setter)};
    t->endScalar = end;
    return Add(std::move(t), target, duration);
}

TweenHandle TweenSystem::AddVector(const Object* target, std::function<Vector3()> getter,
                                   std::function<void(const Vector3&)> setter, const Vector3& end,
                                   float duration) {
    auto t = std::make_unique<TweenState>();
    t->kind = TweenState::Kind::Vector;
    t->access = VectorAccess{std::move(getter), std::move(setter)};
    t->endVector = end;
    return Add(std::move(t), target, duration);
}

TweenHandle TweenSystem::ReplaceVector(TweenHandle replaced, const Object* target,
                                       std::function<Vector3()> getter,
                                       std::function<void(const Vector3&)> setter, const Vector3& end,
                                       float duration) {
    // Only a tween of this system can be reused; a handle from another one takes the path below.
    TweenState* t = replaced.system_.get() == this ? replaced.State() : nullptr;
    // Renew refuses during a pass; the old tween is then killed and a new one added. When it
    // succeeds the tween has a new id, so older handles no longer find it.
    if (!t || !tweens_.Renew(*t, time_.frameCount)) {
        replaced.Kill();
        return AddVector(target, std::move(getter), std::move(setter), end, duration);
    }
    // The reset below wipes the whole state, and these two belong to the list: it searches by id,
    // and the held frame keeps the tween from moving in this one.
    const uint64_t id = t->id;
    const int64_t held = t->heldFrame;
    *t = TweenState{};
    t->id = id;
    t->heldFrame = held;
    t->system = this;
    t->duration = ValidDuration(duration);
    if (target) {
        t->bound = true;
        t->boundTo = target->id();
    }
    t->kind = TweenState::Kind::Vector;
    t->access = VectorAccess{std::move(getter), std::move(setter)};
    t->endVector = end;
    return TweenHandle(*this, id);
}

TweenHandle TweenSystem::AddRotation(const Object* target, std::function<Quaternion()> getter,
                                     std::function<void(const Quaternion&)> setter, const Vector3& endEuler,
                                     float duration, RotateMode mode) {
    auto t = std::make_unique<TweenState>();
    t->kind = TweenState::Kind::Rotation;
    t->access = RotationAccess{std::move(getter), std::move(setter)};
    t->endVector = endEuler;
    t->endRotation = Quaternion::Euler(endEuler);
    t->rotateMode = mode;
    return Add(std::move(t), target, duration);
}

TweenHandle TweenSystem::AddPunch(const Object* target, std::function<Vector3()> getter,
                                  std::function<void(const Vector3&)> setter, const Vector3& punch,
                                  float duration, int vibrato, float elasticity) {
    auto t = std::make_unique<TweenState>();
    t->kind = TweenState::Kind::Punch;
    t->access = VectorAccess{std::move(getter), std::move(setter)};
    t->endVector = punch;
    // Vibrato counts swings per second: 10 over 0.5 s gives 5. A negative duration is not yet
    // corrected here, so it is raised to 0 first.
    t->swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * std::max(duration, 0.0f)));
    t->elasticity = Mathf::Clamp01(elasticity);
    return Add(std::move(t), target, duration);
}

TweenHandle TweenSystem::AddCall(float seconds, std::function<void()> callback, bool realTime) {
    auto t = std::make_unique<TweenState>();
    // The wait is the duration and the callback is OnComplete, so a Call runs through Finish like
    // any other tween.
    t->kind = TweenState::Kind::Call;
    t->realTime = realTime;
    if (callback) t->onComplete = std::make_shared<const std::function<void()>>(std::move(callback));
    return Add(std::move(t), nullptr, seconds);
}

TweenHandle TweenSystem::RenewCall(const TweenHandle& ran, float seconds) {
    TweenState* t = ran.system_.get() == this ? ran.State() : nullptr;
    // Only a completed Call that is still in the list can be renewed, and not during a pass;
    // otherwise the handle returned is empty. Renew comes last because it already changes the id
    // and the order.
    if (!t || t->kind != TweenState::Kind::Call || !t->complete || !tweens_.Renew(*t, time_.frameCount))
        return {};
    // The callback and the other settings stay; only the progress and the wait are new.
    Rewind(*t);
    t->duration = ValidDuration(seconds);
    t->hasStart = false;
    t->playing = true;
    return TweenHandle(*this, t->id);
}

void TweenSystem::Advance(const TimeState& time) {
    // Paused and completed tweens are passed over but stay in the list.
    tweens_.Advance(
        time.frameCount, [](const TweenState& t) { return !t.playing || t.complete; },
        [&](TweenState& t) {
            const double dt = t.realTime ? time.unscaledDeltaTime : time.deltaTime;
            // Without time there is no step, so at time scale 0 a game-time tween calls neither
            // its setter nor OnUpdate, even with a duration of 0.
            if (dt > 0) Step(t, dt);
        });
}

void TweenSystem::Step(TweenState& t, double dt) {
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay - kTolerance) return;
        // What is left after the delay goes to the first loop: with delay 0.5, 0.48 waited and a
        // frame of 0.05, that is 0.03. The maximum covers a wait that ended just short, within the
        // tolerance.
        dt = std::max(0.0, t.delayElapsed - t.delay);
        t.delayElapsed = t.delay;
    }
    // Read only now, after the delay, so changes made to the value while waiting are taken into
    // account.
    if (!t.hasStart) {
        Begin(t);
        if (t.ended) return;
    }
    // No time to spread over: the end at once, whatever the loops.
    if (t.duration <= kTolerance) {
        Finish(t);
        return;
    }
    t.loopElapsed += dt;
    if (t.loopElapsed >= t.duration - kTolerance) {
        // A long frame can pass several loops: 1.2 s at 0.5 s each makes 2, with 0.2 s left. A
        // tween of 3 loops then goes on in its third.
        const auto passed = static_cast<int64_t>((t.loopElapsed + kTolerance) / t.duration);
        const int64_t done = t.completedLoops + passed;
        if (t.Finite() && done >= t.loops) {
            Finish(t);
            return;
        }
        // The leftover time carries into the new loop, so loops do not drift. Loop ends passed on
        // the way are not written, and OnUpdate runs once for the whole step. The maximum removes
        // the small negative left by the tolerance.
        t.loopElapsed = std::max(0.0, t.loopElapsed - static_cast<double>(passed) * t.duration);
        // Endless loops only need the parity (for yoyos), which keeps the count from overflowing.
        t.completedLoops = static_cast<int>(t.Finite() ? done : done % 2);
    }
    Apply(t, t.LoopProgress());
    // The setter may have killed the tween, and then OnUpdate must not run.
    if (!t.ended) Run(t.onUpdate);
}

void TweenSystem::Begin(TweenState& t) {
    switch (t.kind) {
        case TweenState::Kind::Call:
            break;
        case TweenState::Kind::Float:
            t.startScalar = std::get<FloatAccess>(t.access).get();
            break;
        case TweenState::Kind::Int:
            t.startScalar = std::get<IntAccess>(t.access).get();
            break;
        case TweenState::Kind::Vector:
        case TweenState::Kind::Punch:
            t.startVector = std::get<VectorAccess>(t.access).get();
            break;
        case TweenState::Kind::Rotation:
            t.startRotation = std::get<RotationAccess>(t.access).get();
            // The angles are the start for rotate modes other than Fast.
            t.startVector = t.startRotation.eulerAngles();
            break;
    }
    // Set once the getter has returned; if it throws, the start stays unknown.
    t.hasStart = true;
}

void TweenSystem::Finish(TweenState& t) {
    // The last loop is the present one, shown at its full length. An endless tween gets here only
    // when its duration is near 0.
    if (t.Finite()) t.completedLoops = t.loops - 1;
    t.loopElapsed = t.duration;
    Apply(t, t.FinalProgress());
    if (t.ended) return;
    Run(t.onUpdate);
    if (t.ended) return;
    // Set before OnComplete runs, so that a Restart inside it can clear the flag and set the tween
    // playing; setting these afterwards would undo that restart.
    t.complete = true;
    t.playing = false;
    Run(t.onComplete);
    // OnComplete may have rewound the tween to play it again.
    if (t.complete && t.autoKill) KillNow(t);
}

void TweenSystem::Apply(TweenState& t, float progress) {
    // The ends are set as given, not computed, so that the last step lands exactly on them.
    const bool atStart = progress <= 0.0f;
    const bool atEnd = progress >= 1.0f;
    // Back eases give values below 0 and above 1, which is why the interpolations below are
    // unclamped. A punch ignores this value and eases each swing by itself.
    const float eased = Easing::Evaluate(t.ease, progress);
    const auto scalar = [&] {
        return atEnd     ? t.endScalar
               : atStart ? t.startScalar
                         : t.startScalar + (t.endScalar - t.startScalar) * eased;
    };
    switch (t.kind) {
        case TweenState::Kind::Call:
            break;
        case TweenState::Kind::Float:
            std::get<FloatAccess>(t.access).set(static_cast<float>(scalar()));
            break;
        // From 0 to 10, an eased progress of 0.25 gives 2.5 and sets 2, while 0.35 gives 3.5 and
        // sets 4.
        case TweenState::Kind::Int:
            // Halves round to even, as C# rounding does.
            std::get<IntAccess>(t.access).set(static_cast<int>(std::nearbyint(scalar())));
            break;
        case TweenState::Kind::Vector:
            std::get<VectorAccess>(t.access).set(
                atEnd     ? t.endVector
                : atStart ? t.startVector
                          : Vector3::LerpUnclamped(t.startVector, t.endVector, eased));
            break;
        case TweenState::Kind::Punch:
            // A punch ends where it began, so both ends give the start value.
            std::get<VectorAccess>(t.access).set(atEnd || atStart ? t.startVector
                                                                  : t.startVector + t.PunchOffset(progress));
            break;
        case TweenState::Kind::Rotation: {
            // Fast interpolates between the two orientations; other modes interpolate the angles,
            // so an end of 360 degrees from 0 makes a full turn, though both ends are the same
            // orientation.
            Quaternion r;
            if (atEnd)
                r = t.endRotation;
            else if (atStart)
                r = t.startRotation;
            else if (t.rotateMode == RotateMode::Fast)
                r = Quaternion::SlerpUnclamped(t.startRotation, t.endRotation, eased);
            else
                r = Quaternion::Euler(Vector3::LerpUnclamped(t.startVector, t.endVector, eased));
            std::get<RotationAccess>(t.access).set(r);
            break;
        }
    }
}

void TweenSystem::CompleteNow(TweenState& t) {
    // An endless tween has no end to jump to and is left as it is.
    if (t.ended || t.complete || !t.Finite()) return;
    // With its target gone, the tween ends without touching the value or calling back.
    if (t.BoundObjectGone()) {
        KillNow(t);
        return;
    }
    // Needed even when jumping to the end, because punches and even yoyo counts finish on the
    // start value.
    if (!t.hasStart) {
        Begin(t);
        if (t.ended) return;
    }
    // Counts the delay as waited out, however much of it was left.
    t.delayElapsed = t.delay;
    Finish(t);
}

// Resets progress only: the value is not written back, and `playing` and the start value stay as
// they are. The caller decides whether the tween runs again.
void TweenSystem::Rewind(TweenState& t) {
    t.delayElapsed = 0;
    t.loopElapsed = 0;
    t.completedLoops = 0;
    t.complete = false;
    // Keeps the tween from being stepped in the frame it was rewound in, as for a new one.
    t.heldFrame = time_.frameCount;
}

// Marks the tween, which handles then no longer find; the list frees it at the end of a pass.
void TweenSystem::KillNow(TweenState& t) {
    tweens_.End(t);
}

int TweenSystem::Kill(const Object& target, bool complete) {
    const ObjectRegistry::Id id = target.id();
    int killed = 0;
    // Completion callbacks may add tweens; those are not part of this kill.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // The list holds its items by pointer, so this reference survives a completion callback
        // that adds tweens.
        TweenState& t = tweens_.at(i);
        // Tweens without a target are never matched here; only KillAll reaches them.
        if (t.ended || !t.bound || t.boundTo.slot != id.slot || t.boundTo.generation != id.generation)
            continue;
        if (complete) CompleteNow(t);
        KillNow(t);
        // Counted even if completing had already ended it.
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        TweenState& t = tweens_.at(i);
        // Also skips tweens that an earlier completion callback in this loop has ended, and they
        // are not counted.
        if (t.ended) continue;
        if (complete) CompleteNow(t);
        KillNow(t);
        ++killed;
    }
    return killed;
}

// Paused tweens count, and so do completed ones that are kept.
int TweenSystem::ActiveCount() const {
    return tweens_.ActiveCount();
}

}  // namespace engine
