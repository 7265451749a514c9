// A run recorded headless plays back in the window's own frame loop to the same state hash, whether the
// display draws 30 or 144 frames a second: the game steps by 1/60 s at any rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/ProgramFixture.h"

namespace desktop {
namespace {

class ReplayDesktopTest : public testing::ProgramFixture {
protected:
    // The program's summary line in its output.
    std::string Summary() const {
        std::ifstream in(folder / "log.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("runner: ", 0) == 0 && line.find(" frames, ") != std::string::npos) return line;
        return {};
    }
    // The options both runs share: a fresh data folder, the clock and the generator fixed.
    static constexpr const char* kSame = "--clock \"03/07/2026 12:00:00\" --seed 7";
};

TEST_F(ReplayDesktopTest, ARecordedRunGivesTheSameHashAt30And144Hz) {
    { std::ofstream(folder / "play.txt") << "1 click UiMainLobby.btnHide\n5.4 key left\n10 swipe right\n"; }
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 '" RUNNER_PROGRAM
                                "' --headless --data-dir '" +
                                (folder / "headless").string() + "' --online --seconds 12 " + kSame +
                                " --script '" + (folder / "play.txt").string() + "' --record '" +
                                (folder / "rec.txt").string() + "' > '" + (folder / "log.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string headless = Summary();
    ASSERT_EQ(headless.rfind("runner: 720 frames, level 1,", 0), 0u) << headless;

    for (const char* rate : {"30", "144"}) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run(20, std::string(kSame) + " --script '" + (folder / "rec.txt").string() +
                              "' --display-rate " + rate),
                  0)
            << "see " << (folder / "log.txt");
        EXPECT_EQ(Summary(), headless) << rate << " Hz";
    }
}

}  // namespace
}  // namespace desktop
