// The event log's JSON form: one object a line, stamped with the frame and the game time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/session/EventLog.h"

namespace session {
namespace {

// Calls the log's methods by hand and compares the whole stream as one string, so field order,
// spacing, escaping and the newline that ends each object are all fixed here. The log reads the
// clock at the moment of each call: changing the same TimeState between calls moves the stamp from
// frame 3 to frame 61. Both tests need nothing of the game, only a stream and a clock.
TEST(EventLog, EachKindHasItsFieldsAfterTheStamp) {
    std::ostringstream out;
    engine::TimeState clock;
    EventLog log(out, clock);
    clock.frameCount = 3;
    // This comes to about 0.0500000026, yet the log must write 0.05: the stamp is rounded, which
    // hides the float error of the frame time. In the same way 1.0000000298 below is written as
    // 1.0.
    clock.time = 3 * static_cast<double>(1.0f / 60.0f);  // a sum of float frame times
    log.Scene(true, 4);
    log.Scene(false, 4);
    clock.frameCount = 61;
    clock.time = 1.0000000298;
    log.State("IN_GAME");
    log.RunnerDeath("wall", "Wall1");
    log.Runner("finish");
    log.Prefs("GOLD", 100);
    log.Prefs("VOLUME", 0.5f);
    // A string value stays a string even when it holds JSON itself: its quotes come out escaped,
    // not as a nested object.
    log.Prefs("DataLevel", std::string(R"({"level":2})"));
    log.Screen("UiWin", true);
    log.Toast("No Video!");
    log.Analytics("tap_to_play", nlohmann::json::object());
    log.Analytics("event_watch_video", {{"watch_video", "video_reward_revive"}});
    log.Ad("rewarded", "show", "video_reward_revive");
    EXPECT_EQ(
        out.str(),
        "{\"frame\":3,\"t\":0.05,\"type\":\"scene\",\"op\":\"loaded\",\"index\":4}\n"
        "{\"frame\":3,\"t\":0.05,\"type\":\"scene\",\"op\":\"unloaded\",\"index\":4}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"state\",\"state\":\"IN_GAME\"}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"runner\",\"event\":\"death\",\"reason\":\"wall\",\"by\":"
        "\"Wall1\"}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"runner\",\"event\":\"finish\"}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"prefs\",\"key\":\"GOLD\",\"value\":100}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"prefs\",\"key\":\"VOLUME\",\"value\":0.5}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"prefs\",\"key\":\"DataLevel\",\"value\":\"{\\\"level\\\":2}\"}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"screen\",\"name\":\"UiWin\",\"shown\":true}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"toast\",\"text\":\"No Video!\"}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"analytics\",\"name\":\"tap_to_play\",\"params\":{}}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"analytics\",\"name\":\"event_watch_video\",\"params\":"
        "{\"watch_video\":\"video_reward_revive\"}}\n"
        "{\"frame\":61,\"t\":1.0,\"type\":\"ad\",\"format\":\"rewarded\",\"op\":\"show\","
        "\"placement\":\"video_reward_revive\"}\n");
}

// The byte 0xff can't occur in UTF-8, so it becomes U+FFFD (EF BF BD) while the valid Vietnamese
// letters after it pass through unchanged.
TEST(EventLog, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    std::ostringstream out;
    const engine::TimeState clock;
    EventLog log(out, clock);
    log.Prefs("name", std::string("bad \xff byte, đúng"));
    EXPECT_EQ(out.str(),
              "{\"frame\":0,\"t\":0.0,\"type\":\"prefs\",\"key\":\"name\",\"value\":\"bad \xEF\xBF\xBD byte, "
              "đúng\"}\n");
}

}  // namespace
}  // namespace session
