// Main-thread timers: callbacks after a time, once or every period, advanced at frame step 8 by the
// world's TimerSystem and made through the Timers facade.
//
// Timing: a timer counts from the frame clock at its creation and never fires in the frame it was made
// in. An interval fires once per elapsed period, on a fixed schedule (creation + k * period): a long frame
// that spans several periods fires it that many times in a row, so no tick is lost or drifts. A period of
// 0 fires once per frame. Game timers stand still at time scale 0; real ones follow the unscaled clock,
// which like game time counts a stalled frame as at most TimeState::kMaximumDeltaTime.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/AdvanceList.h"

namespace engine {

struct TimeState;
class TimerSystem;
class World;

// Game: scaled time, stands still while paused. Real: the unscaled clock.
enum class TimeKind : uint8_t { Game, Real };

// A copyable reference to a timer. It does not own the timer: dropping the handle leaves the timer
// running; Cancel or BindTo ends it. Once the timer is over (fired once, cancelled, its object gone or its
// world gone) the handle reads as inactive and Cancel does nothing.
class TimerHandle {
public:
    // A handle to no timer.
    TimerHandle() = default;

    // The callback will not run again, even later in the same frame.
    void Cancel();
    // Ends the timer without a call once `object` is destroyed (deleted at the end of its frame).
    TimerHandle& BindTo(const Object& object);
    bool IsActive() const;

    bool operator==(const TimerHandle& other) const = default;

private:
    friend class TimerSystem;
    TimerHandle(TimerSystem& system, uint64_t id);

    Ref<TimerSystem> system_;
    uint64_t id_ = 0;
};

// A world's timers. It is an Object so that handles can tell when it (and its world) is gone.
class TimerSystem final : public WorldSystem, public Object {
public:
    explicit TimerSystem(World& world);
    ~TimerSystem() override;
    TimerSystem(const TimerSystem&) = delete;
    TimerSystem& operator=(const TimerSystem&) = delete;

    // Frame step 8: fires the timers that are due.
    void Advance(const TimeState& time) override;

    // Fires once after `seconds`. A negative time is logged and taken as 0.
    TimerHandle Once(double seconds, std::function<void()> callback, TimeKind kind);
    // Fires every `period`, the first time one period from now. A negative period is logged and taken as 0.
    TimerHandle Interval(double period, std::function<void()> callback, TimeKind kind);

    // Timers neither over nor bound to a gone object.
    int ActiveCount() const;

private:
    friend class TimerHandle;
    struct Timer;

    TimerHandle Add(double delay, double period, bool repeat, std::function<void()> callback, TimeKind kind);
    double Now(TimeKind kind) const;
    void Fire(Timer& timer, double now);

    const TimeState& time_;
    AdvanceList<Timer> timers_;
};

// The timers of the current world.
class Timers {
public:
    static TimerHandle Once(double seconds, std::function<void()> callback, TimeKind kind = TimeKind::Game);
    static TimerHandle Interval(double period, std::function<void()> callback,
                                TimeKind kind = TimeKind::Game);
    static int ActiveCount();
};

}  // namespace engine
