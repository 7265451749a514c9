/*
 * Runs callbacks when a clock reaches their due time. Creating a timer stores the clock's present
 * value plus the delay and puts the timer in the AdvanceList, which gives it an id. A handle keeps
 * that id and looks the timer up on each call, so one whose timer is over finds nothing. Each
 * frame, Advance compares every due time with the timer's own clock and leaves the calls and the
 * rescheduling to Fire.
 */
#include "engine/timer/Timers.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Clocks are sums of float frame times: a timer this close to its time counts as due.
constexpr double kTolerance = 1e-6;

double ValidTime(double seconds, const char* what) {
    // NaN fails this test as well, so it is logged and becomes 0.
    if (seconds >= 0) return seconds;
    Log::Error(std::string("Timer: negative ") + what + " " + std::to_string(seconds) + "; taken as 0");
    return 0;
}

}  // namespace

struct TimerSystem::Timer : AdvanceItem {
    std::function<void()> callback;
    TimeKind kind = TimeKind::Game;
    double due = 0;  // on the timer's clock
    double period = 0;
    bool repeat = false;
};

// ---- TimerHandle ----------------------------------------------------------------------------------

TimerHandle::TimerHandle(TimerSystem& system, uint64_t id) : system_(&system), id_(id) {}

void TimerHandle::Cancel() {
    TimerSystem* system = system_.get();
    if (!system) return;
    // End only marks the timer, so a callback can cancel its own timer while it is still running.
    if (TimerSystem::Timer* timer = system->timers_.Find(id_)) system->timers_.End(*timer);
}

TimerHandle& TimerHandle::BindTo(const Object& object) {
    TimerSystem* system = system_.get();
    if (!system) return *this;
    if (TimerSystem::Timer* timer = system->timers_.Find(id_)) {
        // A timer has one binding: a second BindTo replaces the first.
        timer->bound = true;
        timer->boundTo = object.id();
    }
    return *this;
}

bool TimerHandle::IsActive() const {
    TimerSystem* system = system_.get();
    const TimerSystem::Timer* timer = system ? system->timers_.Find(id_) : nullptr;
    // The object may have gone since the last pass, before the list has ended the timer, so it is
    // checked here too.
    return timer && !timer->BoundObjectGone();
}

// ---- TimerSystem ----------------------------------------------------------------------------------

TimerSystem::TimerSystem(World& world) : time_(world.time()), timers_("timer", "cancelled") {}

TimerSystem::~TimerSystem() = default;

TimerHandle TimerSystem::Once(double seconds, std::function<void()> callback, TimeKind kind) {
    return Add(ValidTime(seconds, "time"), 0, false, std::move(callback), kind);
}

TimerHandle TimerSystem::Interval(double period, std::function<void()> callback, TimeKind kind) {
    const double valid = ValidTime(period, "period");
    // The first delay equals the period, and validating it once logs a bad value once.
    return Add(valid, valid, true, std::move(callback), kind);
}

TimerHandle TimerSystem::Add(double delay, double period, bool repeat, std::function<void()> callback,
                             TimeKind kind) {
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->kind = kind;
    // With the clock at 2.0, an interval of 0.5 is first due at 2.5, then at 3.0.
    timer->due = Now(kind) + delay;
    timer->period = period;
    timer->repeat = repeat;
    return TimerHandle(*this, timers_.Add(std::move(timer), time_.frameCount));
}

double TimerSystem::Now(TimeKind kind) const {
    return kind == TimeKind::Real ? time_.unscaledTime : time_.time;
}

void TimerSystem::Advance(const TimeState& time) {
    timers_.Advance(
        time.frameCount, [](const Timer&) { return false; },
        [&](Timer& timer) {
            const double now = Now(timer.kind);
            if (now + kTolerance >= timer.due) Fire(timer, now);
        });
}

void TimerSystem::Fire(Timer& timer, double now) {
    if (!timer.repeat) {
        // Ended before the call, so the handle already reads as inactive inside the callback. The
        // timer itself stays in memory until the pass is over.
        timers_.End(timer);
        if (timer.callback) timer.callback();
        return;
    }
    // Adding a period of 0 would never move the due time, and the loop below would not end.
    if (timer.period <= 0) {
        if (timer.callback) timer.callback();
        return;
    }
    // Once per elapsed period; the callback may cancel the timer between two of them.
    while (!timer.ended && now + kTolerance >= timer.due) {
        // Moves on from the old due time, not from now, which keeps the schedule. With period 0.1,
        // due 1.0 and now 1.25, it fires for 1.0, 1.1 and 1.2 and leaves 1.3 due.
        timer.due += timer.period;
        if (timer.callback) timer.callback();
    }
}

int TimerSystem::ActiveCount() const {
    return timers_.ActiveCount();
}

// ---- Timers ---------------------------------------------------------------------------------------

TimerHandle Timers::Once(double seconds, std::function<void()> callback, TimeKind kind) {
    return World::Current().Get<TimerSystem>().Once(seconds, std::move(callback), kind);
}

TimerHandle Timers::Interval(double period, std::function<void()> callback, TimeKind kind) {
    return World::Current().Get<TimerSystem>().Interval(period, std::move(callback), kind);
}

int Timers::ActiveCount() {
    return World::Current().Get<TimerSystem>().ActiveCount();
}

}  // namespace engine
