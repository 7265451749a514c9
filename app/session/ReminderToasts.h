// In the window, a reminder delivered while the player was away (or while playing) is shown once, as a
// toast in the game's message box the next time the lobby shows: what a phone's tray would have shown.
// Headless runs only log them (EventSources).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace session {

class ReminderToasts {
public:
    // The world must outlive this object.
    explicit ReminderToasts(engine::World& world);
    ~ReminderToasts();
    ReminderToasts(const ReminderToasts&) = delete;
    ReminderToasts& operator=(const ReminderToasts&) = delete;

private:
    void ShowIfInLobby();

    engine::World& world_;
    engine::EventHandle delivered_;
    engine::EventHandle screens_;
    bool inLobby_ = false;
    std::vector<std::string> waiting_;  // titles of the reminders not shown yet
};

}  // namespace session
