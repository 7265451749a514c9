// The stand-ins of the phone's services through the headless runner on the game's own content: the
// reminders kept in the data folder from one run to the next, --notifications unavailable, and remote
// configuration values given with --remote.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"

namespace session {
namespace {

const engine::DateTime kStart(2026, 3, 7, 12, 0, 0);

class PhoneServicesRun : public HeadlessRun {
protected:
    RunResult RunAt(engine::DateTime clock, Options options) {
        game::testing::FreshGameStatics fresh;
        options.clock = clock;
        RunResult result = session::Run(options);
        events = Events();
        return result;
    }
    // The notification lines as "op channel fire".
    std::vector<std::string> Reminders() const {
        std::vector<std::string> out;
        for (const Json& e : OfType(events, "notification"))
            out.push_back(e["op"].get<std::string>() + " " + e["channel"].get<std::string>() + " " +
                          e["fire"].get<std::string>());
        return out;
    }
    std::string ScheduleFile() const { return folder.path() + "/data/notifications.json"; }

    std::vector<Json> events;
};

TEST_F(PhoneServicesRun, RemindersOutliveTheProgramAndOneThatFiredMeanwhileIsDeliveredAtTheNextStart) {
    ASSERT_EQ(RunAt(kStart, OptionsFor(2, "")).status, kRunDone);
    EXPECT_EQ(Reminders(), std::vector<std::string>{"schedule channel_open_app 03/08/2026 12:00:00"});

    // A day and an hour later: the first reminder fired while the program was closed.
    ASSERT_EQ(RunAt(kStart.AddHours(25), OptionsFor(2, "")).status, kRunDone);
    // The game schedules at its start (frame step 5), the delivery is told at step 8 of that frame.
    EXPECT_EQ(Reminders(), (std::vector<std::string>{"schedule channel_open_app 03/09/2026 13:00:00",
                                                     "delivered channel_open_app 03/08/2026 12:00:00"}));
    const std::vector<Json> lines = OfType(events, "notification");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[1].value("title", "").empty());
    EXPECT_FALSE(lines[1].value("text", "").empty());

    // Told once: the next start only schedules.
    ASSERT_EQ(RunAt(kStart.AddHours(26), OptionsFor(2, "")).status, kRunDone);
    EXPECT_EQ(Reminders(), std::vector<std::string>{"schedule channel_open_app 03/09/2026 14:00:00"});
}

TEST_F(PhoneServicesRun, ADamagedScheduleIsLoggedAndTheGameGoesOn) {
    folder.Write("data/notifications.json", "{\"nextId\": 4, \"notifications\": [{\"id\": ");
    ASSERT_EQ(RunAt(kStart, OptionsFor(2, "")).status, kRunDone);
    EXPECT_EQ(Reminders(), std::vector<std::string>{"schedule channel_open_app 03/08/2026 12:00:00"});
    std::ifstream runnerLog(folder.path() + "/data/runner.log");
    const std::string logText((std::istreambuf_iterator<char>(runnerLog)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("no reminders are kept"), std::string::npos) << logText;
    // Written whole again.
    std::ifstream schedule(ScheduleFile());
    EXPECT_TRUE(Json::accept(schedule));
}

TEST_F(PhoneServicesRun, AnUnavailableServiceSchedulesNothing) {
    Options options = OptionsFor(2, "");
    options.notificationsUnavailable = true;
    ASSERT_EQ(RunAt(kStart, options).status, kRunDone);
    EXPECT_TRUE(Reminders().empty());
}

TEST_F(PhoneServicesRun, RemoteValuesAreWhatTheGameReads) {
    // Level 1 won: the rate prompt's turn ("showRate") comes only from the level "config_show_rate_game"
    // gives, 1000 without a server.
    const std::string win = "1 click UiMainLobby.btnHide\n5.4 key left\n10 key right\n";
    const auto rateTurnTaken = [&](std::map<std::string, std::string, std::less<>> remote) {
        Options options = OptionsFor(21, win);
        options.remote = std::move(remote);
        EXPECT_EQ(RunAt(kStart, options).status, kRunDone);
        for (const Json& e : OfType(events, "prefs"))
            if (e["key"] == "showRate") return true;
        return false;
    };
    EXPECT_TRUE(rateTurnTaken({{"config_show_rate_game", "1"}}));
    EXPECT_FALSE(rateTurnTaken({{"config_show_rate_game", "2"}}));
    EXPECT_FALSE(rateTurnTaken({}));
}

}  // namespace
}  // namespace session
