// The character shop through the headless runner on the game's own content: the lobby's SHOP tile opens
// it, a tab shows its page of cells, and the close button, the back button or a cell's SPIN leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/Script.h"
#include "engine/prefs/PlayerPrefs.h"

namespace session {
namespace {

class ShopRun : public HeadlessRun {
protected:
    // "ShopCharacter shown 60" for each screen event, in order.
    std::vector<std::string> Screens() const {
        std::vector<std::string> out;
        for (const Json& e : OfType(Events(), "screen"))
            if (e["name"] != "Loading")
                out.push_back(e["name"].get<std::string>() + (e["shown"] ? " shown " : " hidden ") +
                              e["frame"].dump());
        return out;
    }
};

TEST_F(ShopRun, TheShopTileOpensTheShopItsTabsShowTheirPagesAndEachWayOutLeavesIt) {
    // Skin 1 costs 250; skin 4 is won on the wheel, so its cell offers SPIN.
    const struct {
        const char* leave;
        std::vector<std::string> after;  // the screen events from the leaving frame on
    } cases[] = {
        {"UI/Shop/Panel/Close", {"ShopCharacter hidden 360"}},
        {"", {"ShopCharacter hidden 360"}},  // the back button
        {"ItemSkin#4.listBtnBehavior[0]", {"ShopCharacter hidden 360", "LuckyWheel shown 360"}},
    };
    for (const auto& c : cases) {
        const std::string leave = *c.leave ? std::string("6 click ") + c.leave + "\n" : "6 back\n";
        std::filesystem::remove_all(folder.path() + "/data");
        engine::PlayerPrefs::Open(folder.path() + "/data");
        engine::PlayerPrefs::SetInt("GOLD", 1000);
        engine::PlayerPrefs::Close();
        const RunResult result = RunFor(7,
                                        "1 click UiMainLobby.btnSkin            # SHOP\n"
                                        "3.2 click Ad.close                     # its interstitial\n"
                                        "4 click ItemSkin#1.listBtnBehavior[1]  # not shown yet\n"
                                        "4.5 click TabTopShopCharacter#1.btnTab # SKINS\n"
                                        "5 click ItemSkin#1.listBtnBehavior[1]  # buy skin 1\n" +
                                            leave);
        ASSERT_EQ(result.status, kRunScriptFailed) << c.leave;
        ASSERT_EQ(result.problems.size(), 1u) << c.leave << ": " << ::testing::PrintToString(result.problems);
        EXPECT_NE(result.problems[0].find("line 3"), std::string::npos) << result.problems[0];

        const std::vector<Json> events = Events();
        std::vector<std::string> interstitials;
        for (const Json& e : OfType(events, "ad"))
            if (e["format"] == "interstitial" && e["op"] == "show")
                interstitials.push_back(e["placement"].get<std::string>());
        EXPECT_EQ(interstitials, (std::vector<std::string>{"open_shop_skin"})) << c.leave;
        const std::vector<Json> shop = OfType(events, "shop");
        ASSERT_EQ(shop.size(), 1u) << c.leave;
        EXPECT_EQ(shop[0]["op"], "buy");
        EXPECT_EQ(shop[0]["kind"], "SKIN");
        EXPECT_EQ(shop[0]["id"], 1);
        EXPECT_EQ(shop[0]["frame"], FrameAt(5));

        // The lobby stays under the shop all along: closing the shop is back in the lobby.
        std::vector<std::string> screens = {"UiMainLobby shown 2", "ShopCharacter shown 60"};
        screens.insert(screens.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Screens(), screens) << c.leave;
        EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY"})) << c.leave;
    }
}

}  // namespace
}  // namespace session
