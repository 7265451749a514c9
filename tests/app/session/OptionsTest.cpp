// The program's command line: every option read, and each kind of bad input named in its error.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/session/Options.h"

namespace session {
namespace {

// Feeds argument lists to ParseOptions and inspects the ParsedOptions it returns, without starting
// a run. Each test goes through one small helper that fixes the fallback content folder, then
// looks either at the options or at the error text. The first test gives a full command line, the
// second leaves options out to see what stays unset, and the third walks a table of rejected
// input. The tests share no state, so their order does not matter.
ParsedOptions Parse(std::vector<std::string_view> args) {
    return ParseOptions(args, "/default/content");
}

// One call carries nearly the whole command line, so an option that took too few or too many
// arguments would upset the ones after it. Flags such as --headless and --offline stand between
// options with values for the same reason.
TEST(Options, EveryOptionIsRead) {
    const ParsedOptions p = Parse({"--headless",
                                   "--content",
                                   "c",
                                   "--data-dir",
                                   "d",
                                   "--seed",
                                   "4294967295",
                                   "--seconds",
                                   "2.5",
                                   "--script",
                                   "s.txt",
                                   "--events",
                                   "e.jsonl",
                                   "--ads",
                                   "watch=skip,fill=0.25,latency=1.5",
                                   "--offline",
                                   "--clock",
                                   "02/29/2024 23:59:58",
                                   "--notifications",
                                   "unavailable",
                                   "--remote",
                                   "config_show_rate_game=2,config_check_internet=false,empty=",
                                   "--services",
                                   "http://127.0.0.1:9000/"});
    ASSERT_TRUE(p.ok()) << p.error;
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.dataDir, "d");
    // The largest 32-bit unsigned value, the top of the accepted range; 4294967296 is refused in
    // BadInputIsNamed.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.eventsFile, "e.jsonl");
    // Has to stop the test when unset, because the next lines dereference the optional.
    ASSERT_TRUE(o.ads);
    EXPECT_DOUBLE_EQ(o.ads->fill, 0.25);
    EXPECT_DOUBLE_EQ(o.ads->latency, 1.5);
    EXPECT_EQ(o.ads->watch, sdk::WatchMode::Skip);
    EXPECT_EQ(o.network, engine::NetworkReachability::NotReachable);
    // The month comes first in the text. February 29 exists in 2024, a leap year; the same day in
    // 2023 is among the rejected cases.
    EXPECT_EQ(o.clock, engine::DateTime(2024, 2, 29, 23, 59, 58));
    EXPECT_TRUE(o.notificationsUnavailable);
    // The map orders its keys, so the expected pairs are alphabetical and not in command-line
    // order. Values stay text, and "empty=" keeps its key with an empty value.
    EXPECT_EQ(o.remote,
              (std::map<std::string, std::string, std::less<>>{
                  {"config_check_internet", "false"}, {"config_show_rate_game", "2"}, {"empty", ""}}));
    // The trailing slash of the argument is dropped.
    EXPECT_EQ(o.services, "http://127.0.0.1:9000");
    // Needs a parse of its own, since --online together with --offline is an error.
    EXPECT_EQ(Parse({"--online"}).options.network, engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Options, DefaultsWhenNothingIsGiven) {
    const ParsedOptions p = Parse({});
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.contentDir, "/default/content");
    EXPECT_TRUE(p.options.dataDir.empty());
    // Tests that no seed is present, not that it is zero: a given seed of 0 would count as set.
    EXPECT_FALSE(p.options.seed);
    // No --seconds: a headless run takes its default length, a window stays open until closed.
    EXPECT_FALSE(p.options.seconds);
    // A value that reads like the option is still the other option's value.
    EXPECT_FALSE(Parse({"--script", "--seconds"}).options.seconds);
    EXPECT_FALSE(p.options.ads);
    // Unset is a third state, distinct from what --online and --offline each store.
    EXPECT_FALSE(p.options.network);
    EXPECT_FALSE(p.options.clock);
    EXPECT_FALSE(p.options.notificationsUnavailable);
    EXPECT_FALSE(Parse({"--notifications", "available"}).options.notificationsUnavailable);
    EXPECT_TRUE(p.options.remote.empty());
    // Keys of --ads not given keep the ad stand-in's defaults.
    const ParsedOptions ads = Parse({"--ads", "fill=0"});
    ASSERT_TRUE(ads.ok()) << ads.error;
    EXPECT_DOUBLE_EQ(ads.options.ads->fill, 0);
    // Compared with a default-constructed AdSettings instead of literals, so a changed default
    // needs no edit here.
    EXPECT_DOUBLE_EQ(ads.options.ads->latency, sdk::AdSettings{}.latency);
    EXPECT_EQ(ads.options.ads->watch, sdk::AdSettings{}.watch);
}

TEST(Options, BadInputIsNamed) {
    // Each error is a fragment of the expected message. The fuller ones pin the wording, while the
    // short ones, such as "not '0'", only pin the value quoted back.
    const struct {
        std::vector<std::string_view> args;
        const char* error;
    } cases[] = {
        {{"--window"}, "unknown option '--window'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--seconds", "-1"},
         "--seconds needs a number of seconds from 1/60 (one frame) up to 10000000, not '-1'"},
        // No frame at all would end the run before the main scene has loaded.
        {{"--seconds", "0"}, "not '0'"},
        {{"--seconds", "0.01"}, "not '0.01'"},
        {{"--seconds", "1e9"}, "not '1e9'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "3s"}, "not '3s'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        // The ad stand-in reads its own settings; its reason follows the option's name.
        {{"--ads", "watch=half"}, "--ads: ad settings item \"watch=half\": watch is full, skip or fail"},
        {{"--online", "--offline"}, "--offline and --online cannot both be given"},
        {{"--clock"}, "--clock needs a value"},
        {{"--clock", "02/29/2023 12:00:00"},
         "--clock needs a local time as \"MM/dd/yyyy HH:mm:ss\", not '02/29/2023 12:00:00'"},
        {{"--clock", "03/07/2026"}, "not '03/07/2026'"},
        {{"--clock", "2026-03-07 14:05:09"}, "not '2026-03-07 14:05:09'"},
        {{"--clock", "03/07/2026 24:00:00"}, "not '03/07/2026 24:00:00'"},
        {{"--notifications", "off"}, "--notifications is available or unavailable, not 'off'"},
        {{"--remote"}, "--remote needs a value"},
        {{"--remote", "config_show_rate_game"}, "--remote: item \"config_show_rate_game\" is not KEY=VALUE"},
        {{"--remote", "=2"}, "item \"=2\" is not KEY=VALUE"},
        {{"--remote", "a=1,"}, "item \"\" is not KEY=VALUE"},
        {{"--remote", "a=1,,b=2"}, "item \"\" is not KEY=VALUE"},
        {{"--remote", "bad key=1"}, "item \"bad key=1\" is not KEY=VALUE"},
        {{"--remote", "a=1,a=2"}, "--remote: \"a\" is given twice"},
        {{"--services", "ftp://127.0.0.1"},
         "--services needs an http:// or https:// address or off, not 'ftp://127.0.0.1'"},
        {{"--services"}, "--services needs a value"},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = Parse(c.args);
        // Input that is wrongly accepted fails here too: its error is empty, and a non-empty
        // fragment is never found in an empty string. EXPECT lets the remaining cases run after a
        // failure.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << "got: " << p.error;
    }
}

}  // namespace
}  // namespace session
