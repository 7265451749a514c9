// What reaches the event log from the game's observers and the stand-ins (ads, links, reminders), and
// that nothing does once the run's hooks are taken out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session/EventLog.h"
#include "app/session/EventSources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/runner/Playermove.h"
#include "game/services/Analytics.h"
#include "game/ui/UiEvents.h"
#include "sdk/ads/AdService.h"
#include "sdk/http/HttpClient.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/notifications/NotificationService.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"

namespace session {
namespace {

class EventSourcesTest : public game::testing::GameTest {
protected:
    // Cuts the stamp off each line, so the expected texts don't depend on frame or time:
    // {"frame":3,"t":0.05,"type":"toast",...} becomes "type":"toast",... with the closing brace
    // kept. A line without a type would make substr throw.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(line.find("\"type\"")));
        return lines;
    }
    // Frames until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // The order of these members matters: the log writes to the stream and the hooks write to the
    // log, and members are destroyed in reverse, so the hooks go first.
    std::ostringstream out;
    EventLog log{out, world.time()};
    // Held by pointer so that a test can take the hooks out halfway and go on using the world and
    // the log.
    std::unique_ptr<EventSources> sources = std::make_unique<EventSources>(world, &log);
};

TEST_F(EventSourcesTest, TheGamesObserversReachTheLog) {
    UiEvents::screenShown.Invoke("UiWin", true);
    UiEvents::messageShown.Invoke("No Video!");
    Analytics::LogEventWatchVideo("video_reward_revive");
    engine::PlayerPrefs::SetInt("GOLD", 5);
    Playermove::onOutcome.Invoke(RunnerOutcome::Death, "hammer", "Hammer3");
    // With no reason and no cause given, the line leaves both fields out instead of writing empty
    // strings.
    Playermove::onOutcome.Invoke(RunnerOutcome::Revive, "", "");
    UiEvents::wheelSpun.Invoke(2);
    sdk::LinkOpener& links = world.Get<sdk::LinkOpener>();
    links.Open("market://details?id=com.runner");
    // A refused link is logged too, with opened false.
    links.Open("javascript:alert(1)");
    sdk::NotificationService& reminders = world.Get<sdk::NotificationService>();
    sdk::NotificationChannel channel;
    channel.id = "channel_lucky";
    reminders.RegisterChannel(channel);
    const engine::DateTime fire(2026, 3, 8, 9, 30, 0);
    const int id = reminders.SendNotification({"t", "x", "s", "l", fire}, "channel_lucky");
    // The replacement keeps the id, so the cancel after it reports the moved time, 10:30, and not
    // the first one, 09:30.
    reminders.ReplaceNotification(id, {"t", "x", "s", "l", fire.AddHours(1)}, "channel_lucky");
    reminders.CancelNotification(id);
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"("type":"screen","name":"UiWin","shown":true})",
            R"("type":"toast","text":"No Video!"})",
            R"("type":"analytics","name":"event_watch_video","params":{"watch_video":"video_reward_revive"}})",
            R"("type":"prefs","key":"GOLD","value":5})",
            R"("type":"runner","event":"death","reason":"hammer","by":"Hammer3"})",
            R"("type":"runner","event":"revive"})",
            R"("type":"wheel","slot":2})",
            R"("type":"link","url":"market://details?id=com.runner","opened":true})",
            R"x("type":"link","url":"javascript:alert(1)","opened":false})x",
            R"("type":"notification","op":"schedule","channel":"channel_lucky","fire":"03/08/2026 09:30:00"})",
            R"("type":"notification","op":"replace","channel":"channel_lucky","fire":"03/08/2026 10:30:00"})",
            R"("type":"notification","op":"cancel","channel":"channel_lucky","fire":"03/08/2026 10:30:00"})",
        }));

    // From here each kind of source fires once more, and the count must stay at the twelve lines
    // above.
    sources.reset();
    UiEvents::screenShown.Invoke("UiWin", false);
    Analytics::LogTapToPlay();
    engine::PlayerPrefs::SetInt("GOLD", 6);
    Playermove::onOutcome.Invoke(RunnerOutcome::Finish, "", "");
    UiEvents::wheelSpun.Invoke(3);
    links.Open("https://example.com");
    reminders.SendNotification({"t", "x", "s", "l", fire}, "channel_lucky");
    EXPECT_EQ(Lines().size(), 12u) << "nothing once taken out";
}

TEST_F(EventSourcesTest, AnsweredWebRequestsTellTheirStatusAndAFailureZero) {
    engine::testing::LoopbackServer server{[](httplib::Server& s) {
        s.Get("/gone", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    }};
    sdk::HttpClient& http = world.Get<sdk::HttpClient>();
    // Nothing listens on this port, so the request ends without any HTTP answer; that is logged as
    // status 0, apart from a real answer such as the 404.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(engine::testing::ClosedLoopbackPort()) + "/x";
    http.Send({"GET", server.Url("/gone"), {}, {}}, nullptr);
    http.Send({"GET", refused, {}, {}}, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames are run while the requests are in flight, with a short sleep so that real time passes
    // for the sockets. The deadline keeps a stuck request from hanging the test; its line would
    // then be missing and the comparison below would fail.
    while (http.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // In the order they finished, which may be either.
    std::vector<std::string> lines = Lines();
    std::vector<std::string> expected = {
        R"("type":"http","method":"GET","url":")" + refused + R"(","status":0})",
        R"("type":"http","method":"GET","url":")" + server.Url("/gone") + R"(","status":404})",
    };
    // Both lists are sorted, so the comparison holds whichever request finished first.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST_F(EventSourcesTest, AdsTellWhatBecameOfLoadsAndShows) {
    sdk::AdService& ads = world.Get<sdk::AdService>();
    // Every load is filled after half a second and every video is watched to its end, so the
    // results are certain.
    ads.SetSettings({.fill = 1, .latency = 0.5, .watch = sdk::WatchMode::Full});
    ads.Initialize("key");
    Frames(2);
    ASSERT_TRUE(ads.IsInitialized());
    ads.Load(sdk::AdFormat::Rewarded, "reward-unit");
    // Sixty frames, well past the half second of latency, so the ad is loaded before it is shown.
    Seconds(1);
    ads.Show("reward-unit", "video_reward_revive");
    // One second more than the video lasts, so that both the reward and the closing are in the log
    // before the settings change.
    Seconds(sdk::AdService::kRewardedSeconds + 1);
    // With a fill of 0 the next load must fail, again after the latency.
    ads.SetSettings({.fill = 0, .latency = 0.5, .watch = sdk::WatchMode::Full});
    ads.Load(sdk::AdFormat::Interstitial, "inter-unit");
    Seconds(1);
    // Showing a unit that never loaded gives a second failed line, not a show. It carries the
    // placement, while the lines about loading have it empty because only Show is given one.
    ads.Show("inter-unit", "end_game");
    Frames(2);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  R"("type":"ad","format":"rewarded","op":"load","placement":""})",
                  R"("type":"ad","format":"rewarded","op":"loaded","placement":""})",
                  R"("type":"ad","format":"rewarded","op":"show","placement":"video_reward_revive"})",
                  R"("type":"ad","format":"rewarded","op":"reward","placement":"video_reward_revive"})",
                  R"("type":"ad","format":"rewarded","op":"hidden","placement":"video_reward_revive"})",
                  R"("type":"ad","format":"interstitial","op":"load","placement":""})",
                  R"("type":"ad","format":"interstitial","op":"failed","placement":""})",
                  R"("type":"ad","format":"interstitial","op":"failed","placement":"end_game"})",
              }));
}

}  // namespace
}  // namespace session
