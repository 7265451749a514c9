// The two reminders that bring the player back, each on its own channel of the phone's local-notification
// service: the open-app reminder, scheduled at every launch, and the lucky-wheel reminder, scheduled
// after each free spin. Both fire 24 hours later with a title and a text drawn from DataNotification.
// Within one run a second call moves the pending reminder rather than adding one.
#pragma once

#include <memory>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "game/core/Singleton.h"
#include "game/data/DataNotification.h"
#include "sdk/notifications/NotificationTypes.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
    static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";
    // How long after scheduling a reminder fires.
    static constexpr int kFireAfterHours = 24;

    // The service's identifiers of the reminders sent in this run; 0 until one is.
    int identifierSpin = 0;
    int identifierOpenApp = 0;
    sdk::NotificationChannel luckyChanel;
    sdk::NotificationChannel openAppChanel;
    std::shared_ptr<const DataNotification> data;

    void Start() override;

    // Fills both channel records and registers them, the lucky-wheel channel first.
    void InitNotiChanel();
    void SendNotiOpenApp();
    // Called by the lucky wheel after every free spin.
    void SendNotiLuckyWheel();

    static void BindFields(engine::Fields<NotificationManager>& f);

private:
    // Schedules, moves or clears the reminder whose identifier is kept in `identifier`, as the service's
    // status of it says.
    void SendNoti(TypeNoti type, int& identifier, const char* channel);
};
