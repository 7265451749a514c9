// Where the event log's lines come from: what a run hooks into the engine (scene loads and unloads,
// stored-setting writes), the game (states entered, the runner's outcomes, screens, the message box,
// analytics), the stand-ins of the phone's services (ads, links, reminders) and the HTTP client, and
// takes out again when it ends. It also keeps the result of the last level that ended, for the run's
// summary.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class World;
}
namespace sdk {
class AdService;
class NotificationService;
}  // namespace sdk

namespace session {

class EventLog;

class EventSources {
public:
    // Hooks into the world and the process; with no log only the last level's result is kept. The world
    // must outlive this object; the game's state machine is hooked once the main scene has loaded.
    EventSources(engine::World& world, EventLog* events);
    ~EventSources();
    EventSources(const EventSources&) = delete;
    EventSources& operator=(const EventSources&) = delete;

    // "win" or "lose" for the last level that ended (as the end-game state was entered), else "none".
    const std::string& lastResult() const { return lastResult_; }

private:
    template <class... Args, class Listener>
    void Watch(engine::Event<Args...>& event, Listener listener) {
        const engine::EventHandle handle = event.Add(std::move(listener));
        undo_.push_back([&event, handle] { event.Remove(handle); });
    }
    void WatchStates();
    void WatchAds(sdk::AdService& ads);
    void WatchNotifications(sdk::NotificationService& notifications);

    engine::World& world_;
    EventLog* events_;
    const void* machine_ = nullptr;  // the game-state machine hooked, if any
    std::string lastResult_ = "none";
    // Taken out in the reverse order of putting in.
    std::vector<std::function<void()>> undo_;
};

}  // namespace session
