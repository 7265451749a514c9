#include "engine/timer/Timers.h"

#include <algorithm>
#include <exception>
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
    if (seconds >= 0) return seconds;
    Log::Error(std::string("Timer: negative ") + what + " " + std::to_string(seconds) + "; taken as 0");
    return 0;
}

}  // namespace

struct TimerSystem::Timer {
    uint64_t id = 0;
    std::function<void()> callback;
    TimeKind kind = TimeKind::Game;
    double due = 0;  // on the timer's clock
    double period = 0;
    bool repeat = false;
    int64_t heldFrame = 0;  // the frame it was made in, in which it never fires
    bool bound = false;
    ObjectRegistry::Id owner{};
    bool ended = false;

    bool OwnerGone() const { return bound && !ObjectRegistry::IsAlive(owner); }
};

// ---- TimerHandle ----------------------------------------------------------------------------------

TimerHandle::TimerHandle(TimerSystem& system, uint64_t id) : system_(&system), id_(id) {}

void TimerHandle::Cancel() {
    TimerSystem* system = system_.get();
    if (!system) return;
    if (TimerSystem::Timer* timer = system->Find(id_)) system->End(*timer);
}

TimerHandle& TimerHandle::BindTo(const Object& object) {
    TimerSystem* system = system_.get();
    if (!system) return *this;
    if (TimerSystem::Timer* timer = system->Find(id_)) {
        timer->bound = true;
        timer->owner = object.id();
    }
    return *this;
}

bool TimerHandle::IsActive() const {
    TimerSystem* system = system_.get();
    const TimerSystem::Timer* timer = system ? system->Find(id_) : nullptr;
    return timer && !timer->OwnerGone();
}

// ---- TimerSystem ----------------------------------------------------------------------------------

TimerSystem::TimerSystem(World& world) : time_(world.time()) {}

TimerSystem::~TimerSystem() = default;

TimerHandle TimerSystem::Once(double seconds, std::function<void()> callback, TimeKind kind) {
    return Add(ValidTime(seconds, "time"), 0, false, std::move(callback), kind);
}

TimerHandle TimerSystem::Interval(double period, std::function<void()> callback, TimeKind kind) {
    const double valid = ValidTime(period, "period");
    return Add(valid, valid, true, std::move(callback), kind);
}

TimerHandle TimerSystem::Add(double delay, double period, bool repeat, std::function<void()> callback,
                             TimeKind kind) {
    auto timer = std::make_unique<Timer>();
    timer->id = nextId_++;
    timer->callback = std::move(callback);
    timer->kind = kind;
    timer->due = Now(kind) + delay;
    timer->period = period;
    timer->repeat = repeat;
    timer->heldFrame = time_.frameCount;
    const uint64_t id = timer->id;
    timers_.push_back(std::move(timer));
    return TimerHandle(*this, id);
}

TimerSystem::Timer* TimerSystem::Find(uint64_t id) const {
    const auto it =
        std::lower_bound(timers_.begin(), timers_.end(), id,
                         [](const std::unique_ptr<Timer>& t, uint64_t key) { return t->id < key; });
    return it != timers_.end() && (*it)->id == id && !(*it)->ended ? it->get() : nullptr;
}

double TimerSystem::Now(TimeKind kind) const {
    return kind == TimeKind::Real ? time_.unscaledTime : time_.time;
}

void TimerSystem::Advance(const TimeState& time) {
    // Timers made by callbacks during this pass are appended and wait for a later frame.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer& timer = *timers_[i];
        if (timer.ended || timer.heldFrame == time.frameCount) continue;
        if (timer.OwnerGone()) {
            End(timer);
            continue;
        }
        const double now = Now(timer.kind);
        if (now + kTolerance < timer.due) continue;
        try {
            Fire(timer, now);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a timer; the timer is cancelled: ") + e.what());
            End(timer);
        } catch (...) {
            Log::Error("Unknown exception in a timer; the timer is cancelled");
            End(timer);
        }
    }
    // Ended timers are freed only here, when none of their callbacks can be running.
    if (anyEnded_) {
        std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->ended; });
        anyEnded_ = false;
    }
}

void TimerSystem::Fire(Timer& timer, double now) {
    if (!timer.repeat) {
        End(timer);
        if (timer.callback) timer.callback();
        return;
    }
    if (timer.period <= 0) {
        if (timer.callback) timer.callback();
        return;
    }
    // Once per elapsed period; the callback may cancel the timer between two of them.
    while (!timer.ended && now + kTolerance >= timer.due) {
        timer.due += timer.period;
        if (timer.callback) timer.callback();
    }
}

void TimerSystem::End(Timer& timer) {
    timer.ended = true;
    anyEnded_ = true;
}

int TimerSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                          [](const auto& t) { return !t->ended && !t->OwnerGone(); }));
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
