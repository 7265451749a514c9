// The key chests through the headless runner on the game's own content: a player who comes to the lobby
// with three keys meets the chest popup and plays it through, both videos included, read back from the
// event log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "engine/prefs/PlayerPrefs.h"

namespace session {
namespace {

class ChestKeyRun : public HeadlessRun {
protected:
    // Values stored under `key` while in the lobby (before play starts), in order.
    std::vector<int> Stored(const std::string& key) const {
        std::vector<int> out;
        for (const Json& e : events) {
            if (e["type"] == "state" && e["state"] == "IN_GAME") break;
            if (e["type"] == "prefs" && e["key"] == key) out.push_back(e["value"].get<int>());
        }
        return out;
    }
    std::vector<std::string> Screen(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json& e : OfType(events, "screen"))
            if (e["name"] == name) out.push_back(e["shown"] ? "shown" : "hidden");
        return out;
    }
    std::vector<std::string> RewardedAds(const std::string& op) const {
        std::vector<std::string> out;
        for (const Json& e : OfType(events, "ad"))
            if (e["format"] == "rewarded" && e["op"] == op) out.push_back(e["placement"].get<std::string>());
        return out;
    }

    std::vector<Json> events;
};

TEST_F(ChestKeyRun, APlayerWithThreeKeysPlaysTheChestsThroughWithBothVideos) {
    engine::PlayerPrefs::Open(folder.path() + "/data");
    engine::PlayerPrefs::SetInt("KEY", 3);
    engine::PlayerPrefs::Close();

    // Three chests, the video (15 s), three chests, the second video, one chest and done. Each video
    // is clicked on the frame after the last key is spent.
    const RunResult result = RunFor(35,
                                    "1 click ItemChest#0.btnChest\n"
                                    "1.2 click ItemChest#1.btnChest\n"
                                    "1.4 click ItemChest#2.btnChest\n"
                                    "1.6 click PopupChestKey.btnVideo\n"
                                    "17 click ItemChest#3.btnChest   # the grand prize\n"
                                    "17.2 click ItemChest#4.btnChest\n"
                                    "17.4 click ItemChest#5.btnChest\n"
                                    "17.6 click PopupChestKey.btnVideo\n"
                                    "33 click ItemChest#6.btnChest\n"
                                    "33.2 click PopupChestKey.btnDone\n"
                                    "34 click UI/Lobby/Play\n");
    events = Events();
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);

    EXPECT_EQ(Screen("PopupChestKey"), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(RewardedAds("show"), (std::vector<std::string>(2, "video_reward_chest_key")));
    EXPECT_EQ(RewardedAds("reward"), (std::vector<std::string>(2, "video_reward_chest_key")));
    EXPECT_EQ(Stored("KEY"), (std::vector<int>{2, 1, 0, 3, 2, 1, 0, 3, 2}));
    // The grand prize, the reward being earned (a hat), owned and worn; the next reward is earned next.
    EXPECT_EQ(Stored("DataTypeSkinHAT1"), std::vector<int>{1});
    EXPECT_EQ(Stored("DataEquipSkinHAT"), std::vector<int>{1});
    EXPECT_EQ(Stored("CurrentRewardEndGame"), std::vector<int>{1});
    // Six chests of coins: six balances, each 100 to 249 above the one before (the run's coins come later).
    const std::vector<int> gold = Stored("GOLD");
    ASSERT_EQ(gold.size(), 6u);
    for (std::size_t i = 0; i < gold.size(); ++i) {
        const int paid = gold[i] - (i ? gold[i - 1] : 0);
        EXPECT_GE(paid, 100) << i;
        EXPECT_LE(paid, 249) << i;
    }
    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME"})) << "the lobby plays on";
}

}  // namespace
}  // namespace session
