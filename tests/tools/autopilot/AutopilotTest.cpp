// A short autopilot run of the whole game in one process: it plays levels by their routes and without
// keys, through the end screens, the shop and the wheel, and the game logs no error meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/autopilot/Endurance.h"

namespace autopilot {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(AutopilotTest, FiveLevelsWinAndLoseBuyAndSpinWithoutAnError) {
    EnduranceOptions options;
    options.levels = 5;
    options.seed = 1;
    options.contentDir = RUNNER_SOURCE_DIR "/content";
    options.routesDir = RUNNER_SOURCE_DIR "/tests/routes";
    const EnduranceReport report = RunEndurance(options);

    EXPECT_EQ(report.status, 0);
    EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
    EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
    ASSERT_EQ(report.levels.size(), 5u);
    const Tally& tally = report.tally;
    EXPECT_GE(tally.wins, 1);
    EXPECT_GE(tally.losses, 1);
    EXPECT_EQ(tally.wins + tally.losses, 5);
    EXPECT_GE(tally.purchases, 1);
    EXPECT_GE(tally.spins, 1);
    EXPECT_GE(tally.interstitialsClosed, 1);
    // The routes are played as made: the first level, played by its route, is won.
    EXPECT_TRUE(report.levels.front().won);
    EXPECT_TRUE(std::ranges::all_of(report.levels, [](const LevelRecord& l) { return l.residentKb > 0; }));
}

}  // namespace
}  // namespace autopilot
