/*
 * Registers the two channels, then routes both reminders through SendNoti, which draws the texts
 * and acts on the status the service gives for the stored identifier. Start registers the channels
 * before it sends the open-app reminder, because that reminder names one of them. The identifiers
 * are plain members starting at 0, so the link to a pending reminder lasts only as long as this
 * object.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "sdk/notifications/NotificationService.h"

namespace {

sdk::NotificationChannel Channel(const char* id, const char* name, const char* description) {
    // Every other option stays off: no do-not-disturb bypass, badge, lights or vibration; private on the
    // lock screen.
    sdk::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = description;
    channel.importance = sdk::NotificationImportance::Default;
    channel.lockScreenVisibility = sdk::LockScreenVisibility::Private;
    return channel;
}

// The list must not be empty; SendNoti checks that first. The result refers into the list itself,
// not to a copy.
const std::string& Draw(const std::vector<std::string>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void NotificationManager::Start() {
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    luckyChanel = Channel(CHANNEL_LUCKY, "Spin Channel", "Spin notifications");
    openAppChanel = Channel(CHANNEL_OPEN_APP, "Open App Channel", "Open App notifications");
    sdk::NotificationService& service = sdk::NotificationService::Current();
    service.RegisterChannel(luckyChanel);
    service.RegisterChannel(openAppChanel);
}

void NotificationManager::SendNotiOpenApp() {
    SendNoti(TypeNoti::Open_App, identifierOpenApp, CHANNEL_OPEN_APP);
}

void NotificationManager::SendNotiLuckyWheel() {
    SendNoti(TypeNoti::Spin, identifierSpin, CHANNEL_LUCKY);
}

// The identifier comes by reference so that a newly sent reminder's id lands in the caller's
// member. For example, a spin at 10:00 schedules 10:00 the next day; another at 15:00, with the
// first still scheduled, moves it to 15:00 under the same id.
void NotificationManager::SendNoti(TypeNoti type, int& identifier, const char* channel) {
    const DataNoti* texts = nullptr;
    if (data)
        if (const auto it = data->DictDataNoti.find(type); it != data->DictDataNoti.end())
            texts = &it->second;
    // Covers missing data, no entry for the type and either list being empty. Returning here
    // leaves a reminder that is already scheduled untouched.
    if (!texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Log::Error(std::string("NotificationManager: DataNotification has no titles or texts for ") +
                           std::string(engine::EnumName(type).value_or("?")) + "; no reminder is scheduled");
        return;
    }
    const std::string& title = Draw(texts->ListTitles);
    const std::string& text = Draw(texts->ListContents);
    const sdk::Notification reminder{title, text, "icon_small", "icon_large",
                                     engine::Clock::Now().AddHours(kFireAfterHours)};

    sdk::NotificationService& service = sdk::NotificationService::Current();
    switch (service.CheckStatus(identifier)) {
        case sdk::NotificationStatus::Scheduled:
            service.ReplaceNotification(identifier, reminder, channel);
            break;
        case sdk::NotificationStatus::Delivered:
            // Only out of the tray: the player came back, nothing new is scheduled.
            service.CancelNotification(identifier);
            break;
        case sdk::NotificationStatus::Unknown:
            // The only branch that changes the identifier; later calls ask for the status of this
            // id.
            identifier = service.SendNotification(reminder, channel);
            break;
        case sdk::NotificationStatus::Unavailable:
            break;
    }
}

void NotificationManager::BindFields(engine::Fields<NotificationManager>& f) {
    f.Field("data", &NotificationManager::data);
}
