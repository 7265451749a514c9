// The lucky wheel and the character shop played through the headless runner on the game's own content,
// read back from the event log.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/Script.h"
#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/runner/PetController.h"
#include "game/runner/Playermove.h"
#include "game/shop/SkinCharacterController.h"

namespace session {
namespace {

// Each test plays one scripted session through the runner and then judges it by the event log, so
// the helpers that read Events() are of use only once the run has returned. What the log is not
// asked for, such as the hat on the runner's head or the pet's place, is read from the live world:
// RunLooking drives the frames itself and hands the world over at chosen ones. The wheel test
// needs no such look and calls session::Run directly.
class ShopAndWheelRun : public HeadlessRun {
protected:
    // No interstitial comes between the lobby and the screens it opens.
    static sdk::AdSettings NoAds() {
        // The wheel test uses these settings because its script has no "Ad.close" clicks; an
        // interstitial over the lobby would get in the way of its later steps.
        sdk::AdSettings ads;
        ads.fill = 0;
        return ads;
    }
    // Runs the options' frames as the headless program does, and calls `look` with the world after
    // each of the frames given.
    RunResult RunLooking(const Options& options, const std::vector<int>& frames,
                         const std::function<void(engine::World&, int frame)>& look) {
        // It has to live until the run returns, as the game keeps state in statics that would
        // otherwise carry over between tests.
        game::testing::FreshGameStatics fresh;
        // The options must have their seconds set, since they are read here without a check.
        const int last = FrameAt(*options.seconds);
        return session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            // Frames count from 1, as the script's do. A look comes after the world's tick, so it
            // sees the finished frame, and the stop is obeyed only after that: the last frame is
            // ticked and can be looked at too.
            for (int number = 1; number <= last; ++number) {
                const bool more = frame(number);
                world.Tick(1.0 / 60);
                for (int f : frames)
                    if (f == number) look(world, number);
                if (!more) break;
            }
            return 0;
        });
    }
    static Playermove* Runner(engine::World& world) { return world.FindObjectOfType<Playermove>(); }
    std::vector<std::string> ShopChanges() const {
        std::vector<std::string> out;
        // An entry reads "buy HAT 4". The id is a JSON number, so dump() writes it without quotes.
        for (const Json& e : OfType(Events(), "shop"))
            out.push_back(e["op"].get<std::string>() + " " + e["kind"].get<std::string>() + " " +
                          e["id"].dump());
        return out;
    }
    // Later events overwrite earlier ones, so the result is the value that stood at the end of the
    // run, or -1 if the key was never stored. The key must hold ints.
    int LastStored(const std::string& key) const {
        int value = -1;
        for (const Json& e : OfType(Events(), "prefs"))
            if (e["key"] == key) value = e["value"].get<int>();
        return value;
    }
};

// Levels 1 and 2 won on their routes and their coins collected (231 of them), the end-of-level reward
// refused; the lobby of level 3 comes at about 53 s.
constexpr const char* kWinTwoLevels =
    "1 click UiMainLobby.btnHide\n"
    "5.4 key left\n"
    "10 key right\n"
    "21 click UiWin.btnCollectGold\n"
    "24 click Ad.close\n"
    "25 click UiMainLobby.btnHide\n"
    "29.5 key right\n"
    "37.75 key down              # under the sliding fire box\n"
    "39 key left\n"
    "42.1 key up\n"
    "49 back                     # no, thanks: the reward popup\n"
    "50 click UiWin.btnCollectGold\n"
    "53 click Ad.close\n";

// The two wins bring 231 coins and the hat costs 200, which leaves the 31 checked below. The
// purchase is made at 58 s, level 3 starts at 60 s and the look comes one second into it. No step
// equips the hat: buying it does.
TEST_F(ShopAndWheelRun, CoinsOfTwoWinsBuyAHatThatTheRunnerWearsInTheNextLevel) {
    const Options options = OptionsFor(62, std::string(kWinTwoLevels) +
                                               "54 click UiMainLobby.btnSkin\n"
                                               "57 click Ad.close\n"
                                               "58 click ItemHat#4.listBtnBehavior[1]   # 200 coins\n"
                                               "59 back\n"
                                               "60 click UiMainLobby.btnHide\n");
    std::vector<std::string> hatsInLevel3;
    // A failed ASSERT leaves only this callback, not the test: the run goes on and the list stays
    // empty.
    const RunResult result = RunLooking(options, {FrameAt(61)}, [&](engine::World& world, int) {
        Playermove* runner = Runner(world);
        ASSERT_TRUE(runner);
        auto* skin = runner->gameObject()->GetComponent<SkinCharacterController>();
        ASSERT_TRUE(skin && skin->hatParentPosition);
        // Only active children are counted, so the exact match below also fails if a second hat is
        // showing.
        for (const engine::Transform* hat : skin->hatParentPosition->children())
            if (hat->gameObject()->activeSelf()) hatsInLevel3.push_back(hat->gameObject()->name());
    });
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(States(Events()), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME", "LOBBY", "IN_GAME",
                                                          "END_GAME", "LOBBY", "IN_GAME"}));
    EXPECT_EQ(ShopChanges(), std::vector<std::string>{"buy HAT 4"});
    EXPECT_EQ(LastStored("DataTypeSkinHAT4"), 1);
    EXPECT_EQ(LastStored("DataEquipSkinHAT"), 4);
    EXPECT_EQ(LastStored("GOLD"), 31);
    EXPECT_EQ(hatsInLevel3, std::vector<std::string>{"Beanie"});
}

// The video clicks are 17 s apart, so each 15 s video is over before the next one is asked for: 5
// to 20, 22 to 37 and 39 to 54, then back at 56. The level has been running for two seconds at the
// first look and four at the second.
TEST_F(ShopAndWheelRun, ThreeVideosUnlockAPetThatFollowsTheRunner) {
    const Options options = OptionsFor(62,
                                       "1 click UiMainLobby.btnSkin\n"
                                       "3.5 click Ad.close\n"
                                       "4 click TabTopShopCharacter#2.btnTab           # PETS\n"
                                       "5 click ItemPet#2.listBtnBehavior[2]           # a 15 s video\n"
                                       "22 click ItemPet#2.listBtnBehavior[2]\n"
                                       "39 click ItemPet#2.listBtnBehavior[2]\n"
                                       "56 back\n"
                                       "57 click UiMainLobby.btnHide\n");
    struct Place {
        float pet, runner;
    };
    std::map<int, Place> places;
    const RunResult result =
        RunLooking(options, {FrameAt(59), FrameAt(61)}, [&](engine::World& world, int frame) {
            Playermove* runner = Runner(world);
            const std::vector<PetController*> pets = world.FindObjectsOfType<PetController>();
            ASSERT_TRUE(runner);
            // This must stop the callback, because pets[0] is read next.
            ASSERT_EQ(pets.size(), 1u) << "one pet in the level, the shop's preview pet hidden";
            places[frame] = {pets[0]->transform()->position().z, runner->transform()->position().z};
        });
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    // Three videos make a single unlock event; the first two only raise the stored count.
    EXPECT_EQ(ShopChanges(), std::vector<std::string>{"unlock PET 2"});
    EXPECT_EQ(LastStored("DataNumberWatchVideoPET2"), 3);
    EXPECT_EQ(LastStored("DataEquipSkinPET"), 2);
    // Both looks must have filled the map, as the [] used below would quietly add a place of zeros
    // for a missing frame.
    ASSERT_EQ(places.size(), 2u);
    for (const auto& [frame, place] : places) {
        // The runner moves towards greater z, so a smaller z is behind it.
        EXPECT_LT(place.pet, place.runner) << "behind the runner in frame " << frame;
        EXPECT_GT(place.pet, place.runner - 5) << "close behind in frame " << frame;
    }
    // Over the two seconds between the looks the pet must gain more than 10 units, which rules out
    // one that stands still.
    EXPECT_GT(places[FrameAt(61)].pet, places[FrameAt(59)].pet + 10) << "it keeps up";
}

// The spin at 2 s starts the wait. At 8 s the clock is 6 h and 6 s further, still short of seven
// hours; at 9.5 s it is 7 h and 7.5 s further, and the button works again.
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
    // Starting at 10:00 puts the end of the wait at 17:00 on the same day, so a change of date
    // cannot be what brings the spin back.
    options.clock = engine::DateTime(2026, 12, 25, 10, 0, 0);
    game::testing::FreshGameStatics fresh;
    const RunResult result = session::Run(options);

    // A refused click fails the script's status but does not end the run: the steps after it still
    // play, including the last spin.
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
    // The spin is logged in the frame of the click, not when the wheel comes to rest.
    EXPECT_EQ(spins[0]["frame"], FrameAt(2));
    EXPECT_EQ(spins[1]["frame"], FrameAt(9.5));
    // The test does not fix which slot wins, only that it is one of 0 to 7.
    for (const Json& spin : spins) {
        EXPECT_GE(spin["slot"].get<int>(), 0);
        EXPECT_LT(spin["slot"].get<int>(), 8);
    }
}

}  // namespace
}  // namespace session
