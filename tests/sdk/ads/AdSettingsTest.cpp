/*
 * Checks how AdSettings::Parse reads comma-separated key=value items. A good text gives settings
 * with defaults filled in; a bad one gives no value and an error text that quotes the item at
 * fault. Both tests walk a table and name the failing text in their messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/AdSettings.h"

namespace sdk {
namespace {

TEST(AdSettingsTest, ReadsEveryItemInAnyOrderAndKeepsDefaultsForMissingOnes) {
    struct Case {
        const char* text;
        double fill, latency;
        WatchMode watch;
    };
    // "latency=2,watch=skip" leaves out fill, so fill must come back as its default of 1. The
    // fractions used are exact in binary, which lets the doubles be compared with EXPECT_EQ.
    const std::vector<Case> cases = {
        {"", 1, 0.5, WatchMode::Full},
        {"fill=0.25", 0.25, 0.5, WatchMode::Full},
        {"latency=2,watch=skip", 1, 2, WatchMode::Skip},
        {"watch=fail,fill=0,latency=0", 0, 0, WatchMode::Fail},
        {"fill=1,latency=0.125,watch=full", 1, 0.125, WatchMode::Full},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<AdSettings> s = AdSettings::Parse(c.text, error);
        ASSERT_TRUE(s) << c.text << ": " << error;
        EXPECT_EQ(s->fill, c.fill) << c.text;
        EXPECT_EQ(s->latency, c.latency) << c.text;
        EXPECT_EQ(s->watch, c.watch) << c.text;
    }
}

TEST(AdSettingsTest, ABadTextIsAnErrorNamingTheBadItem) {
    // One bad item refuses the whole text, even after a good one, as with "fill=1,speed=3". Blanks
    // are not trimmed, so "fill = 1" has the unknown key "fill ", and a trailing comma counts as
    // an empty item.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"fill=2", "item \"fill=2\": fill is a number from 0 to 1"},
        {"fill=-0.1", "item \"fill=-0.1\": fill is a number from 0 to 1"},
        {"fill=half", "item \"fill=half\": fill is a number"},
        {"fill=", "item \"fill=\": fill is a number"},
        {"fill=nan", "item \"fill=nan\": fill is a number"},
        {"latency=-1", "item \"latency=-1\": latency is a number of seconds"},
        {"latency=1s", "item \"latency=1s\": latency is a number of seconds"},
        {"latency=inf", "item \"latency=inf\": latency is a number of seconds"},
        {"watch=half", "item \"watch=half\": watch is full, skip or fail"},
        {"fill=1,speed=3", "item \"speed=3\": unknown key \"speed\""},
        {"fill=1,fill=0", "item \"fill=0\": \"fill\" is given twice"},
        {"fill", "item \"fill\": expected key=value"},
        {"fill=1,", "item \"\": expected key=value"},
        {"fill=1,,watch=skip", "item \"\": expected key=value"},
        {"fill = 1", "item \"fill = 1\": unknown key \"fill \""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(AdSettings::Parse(text, error)) << text;
        // Only a part of the error has to match, so the parser may put more text around it.
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
}  // namespace sdk
