// The lucky wheel and the character shop played through the headless runner on the game's own content,
// read back from the event log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/Script.h"
#include "engine/core/Clock.h"

namespace session {
namespace {

class ShopAndWheelRun : public HeadlessRun {
protected:
    // No interstitial comes between the lobby and the screens it opens.
    static sdk::AdSettings NoAds() {
        sdk::AdSettings ads;
        ads.fill = 0;
        return ads;
    }
};

TEST_F(ShopAndWheelRun, TheFreeSpinComesBackSevenHoursLater) {
    Options options = OptionsFor(12,
                                 "1 click UiMainLobby.btnLuckySpin\n"
                                 "2 click LuckyWheel.btnFreeSpin     # spins for 3 s\n"
                                 "6 click LuckyWheel.btnFreeSpin     # refused: the wait has begun\n"
                                 "6.5 clock +6h\n"
                                 "6.6 back                           # a won item's popup, else the wheel\n"
                                 "7 back\n"
                                 "7.5 click UiMainLobby.btnLuckySpin\n"
                                 "8 click LuckyWheel.btnFreeSpin     # refused: an hour to go\n"
                                 "8.5 clock +1h\n"
                                 "8.6 back\n"
                                 "9 click UiMainLobby.btnLuckySpin\n"
                                 "9.5 click LuckyWheel.btnFreeSpin   # the free spin is back\n",
                                 NoAds());
    options.clock = engine::DateTime(2026, 12, 25, 10, 0, 0);
    game::testing::FreshGameStatics fresh;
    const RunResult result = session::Run(options);

    ASSERT_EQ(result.status, kRunScriptFailed);
    ASSERT_EQ(result.problems.size(), 2u);
    for (const std::string& problem : result.problems)
        EXPECT_NE(problem.find(
                      "click LuckyWheel.btnFreeSpin: the button is inactive, disabled or not interactable"),
                  std::string::npos)
            << problem;
    EXPECT_NE(result.problems[0].find("line 3 "), std::string::npos);
    EXPECT_NE(result.problems[1].find("line 8 "), std::string::npos);

    const std::vector<Json> spins = OfType(Events(), "wheel");
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(spins[0]["frame"], FrameAt(2));
    EXPECT_EQ(spins[1]["frame"], FrameAt(9.5));
    for (const Json& spin : spins) {
        EXPECT_GE(spin["slot"].get<int>(), 0);
        EXPECT_LT(spin["slot"].get<int>(), 8);
    }
}

}  // namespace
}  // namespace session
