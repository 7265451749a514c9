/*
 * Keeps the titles of delivered reminders until the lobby is on screen, then shows them together
 * in the message box. Two subscriptions drive it, one to deliveries and one to screen changes;
 * both end in ShowIfInLobby, so either may come first.
 */
#include "app/session/ReminderToasts.h"

#include "engine/scene/World.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiEvents.h"
#include "sdk/notifications/NotificationService.h"

namespace session {

ReminderToasts::ReminderToasts(engine::World& world) : world_(world) {
    delivered_ =
        world.Get<sdk::NotificationService>().delivered.Add([this](const sdk::ScheduledNotification& n) {
            waiting_.push_back(n.notification.title);
            ShowIfInLobby();
        });
    screens_ = UiEvents::screenShown.Add([this](const std::string& name, bool shown) {
        if (name != "UiMainLobby") return;
        inLobby_ = shown;
        ShowIfInLobby();
    });
}

ReminderToasts::~ReminderToasts() {
    // Both handlers hold `this`, so they must be gone before the object is.
    world_.Get<sdk::NotificationService>().delivered.Remove(delivered_);
    UiEvents::screenShown.Remove(screens_);
}

void ReminderToasts::ShowIfInLobby() {
    if (!inLobby_ || waiting_.empty()) return;
    // Without a box the titles stay queued until the next delivery or lobby showing.
    PopupDialogCanvas* box = PopupDialogCanvas::Instance();
    if (!box) return;
    // The box holds one text: reminders delivered together share it, the titles being short.
    std::string text = waiting_.front();
    for (size_t i = 1; i < waiting_.size(); ++i)
        text += "\n" + waiting_[i];
    waiting_.clear();
    box->Show(text);
}

}  // namespace session
