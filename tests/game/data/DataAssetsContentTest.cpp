/*
 * Checks the data files shipped in content/data against the rules the game relies on, then checks
 * the icon lookups on lists made by hand. The first test loads the folder once and follows the
 * assets from there: reminders, end-of-game rewards, icons and the lucky wheel, with reward and
 * wheel ids looked up in the icon lists. It ends by loading a small scene whose store must point
 * at those same loaded assets. The second test loads nothing, so its results do not depend on the
 * shipped files.
 */
#include <gtest/gtest.h>

#include "engine/data/DataAssets.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Resources.h"
#include "game/data/DataNotification.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTypes.h"
#include "game/data/PlayerDataManager.h"
#include "game/shop/ShopRegistration.h"
#include "game/ui/RewardProgress.h"
#include "support/GameFixture.h"

namespace {

using engine::Assets;

class DataAssetsContentTest : public game::testing::GameTest {
protected:
    // GoogleTest builds a new fixture for each test, so both registrations have run before a test
    // body loads data or a scene.
    DataAssetsContentTest() {
        RegisterDataTypes();
        RegisterShopTypes();
    }
};

TEST_F(DataAssetsContentTest, TheGamesDataLoadsCleanlyAndTheStoreFindsItByName) {
    // The count is exact, so a change in the number of assets loaded from the folder has to be
    // matched here.
    EXPECT_EQ(engine::DataAssets::LoadFolder(RUNNER_SOURCE_DIR "/content/data"), 6);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;

    // Each reminder needs a title and a text to draw from.
    const auto reminders = Assets::Find<DataNotification>("DataNotification");
    // An ASSERT ends the test here, because the lines below dereference the pointer.
    ASSERT_NE(reminders, nullptr);
    for (const TypeNoti type : {TypeNoti::Spin, TypeNoti::Open_App}) {
        // This has to be fatal as well: at() throws for a missing key, which would hide which
        // reminder is absent.
        ASSERT_TRUE(reminders->DictDataNoti.contains(type));
        EXPECT_GE(reminders->DictDataNoti.at(type).ListTitles.size(), 2u);
        EXPECT_GE(reminders->DictDataNoti.at(type).ListContents.size(), 2u);
    }

    const auto rewards = Assets::Find<DataRewardEndGame>("DataRewardEndGame");
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->Datas.empty());
    for (const RewardEndGame& r : rewards->Datas) {
        EXPECT_NE(r.Type, TypeEquipment::SKILL);
        EXPECT_GE(r.Id, 1);
        EXPECT_GE(r.NumberWin, 1);  // a goal of 0 wins would hand the reward out on every win
        EXPECT_GT(r.NumberCoinReplace, 0);
    }

    const auto icons = Assets::Find<DataTexture>("DataTexture");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->ListIconSkins.size(), 21u);  // every skin, the other players' 1 to 20 included
    EXPECT_EQ(icons->ListIconPets.size(), 6u);
    EXPECT_EQ(icons->ListSprBgItemShops.size(), 2u);
    EXPECT_EQ(icons->ListIconSprKey.size(), 2u);
    EXPECT_EQ(icons->IconCoin, "IconCoin");
    for (const RewardEndGame& r : rewards->Datas) {
        // What is neither a hat nor a skin is looked up as a pet. That fits because the loop above
        // has already reported a reward of kind SKILL.
        const std::string icon = r.Type == TypeEquipment::HAT    ? icons->GetIconHat(r.Id)
                                 : r.Type == TypeEquipment::SKIN ? icons->GetIconSkin(r.Id)
                                                                 : icons->GetIconPet(r.Id);
        EXPECT_FALSE(icon.empty()) << "reward " << r.Id << " has no icon";
    }

    // The wheel's art has eight slices; every item it can hand out has an icon and coins to give instead.
    const auto wheel = Assets::Find<DataLuckyWheel>("DataLuckyWheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->ListDataRewrds.size(), 8u);
    EXPECT_GT(wheel->NumberSpinDaily, 0);
    for (const DataRewardLuckyWheel& slice : wheel->ListDataRewrds) {
        if (slice.Type == TypeGift::GOLD) {
            EXPECT_GT(slice.Amount, 0);
        }
        const auto kind = ItemKind(slice.Type);
        // A slice whose type maps to no item kind has no item to picture or replace, so the item
        // checks are skipped.
        if (!kind) continue;
        EXPECT_GT(slice.NumberCoinReplace, 0);
        // The slice is recast as a reward so that the same RewardPicture call covers wheel slices
        // and milestone gifts. The last two values are just filled with 0.
        const RewardEndGame item{*kind, slice.IdType, 0, 0};
        EXPECT_FALSE(RewardPicture(item, false, *icons).empty()) << "slice item " << slice.IdType;
    }
    for (const RewardEndGame& gift : wheel->ListDataReceiveFrees) {
        EXPECT_GE(gift.NumberWin, 1);
        EXPECT_LE(gift.NumberWin, DataLuckyWheel::kBarSpins);  // the bar ends there
        EXPECT_FALSE(RewardPicture(gift, false, *icons).empty()) << "milestone item " << gift.Id;
    }

    // The fields name assets that LoadFolder has already stored, so this step must come after the
    // load.
    const engine::LoadResult scene = engine::SceneLoader::LoadText(
        R"({"objects": [{"name": "Data", "components": [{"type": "PlayerDataManager", "fields": {
            "DataTexture": "DataTexture", "DataRewardEndGame": "DataRewardEndGame"}}]}]})",
        "main.json", world.resources());
    ASSERT_TRUE(scene.ok()) << scene.error;
    const auto* store = scene.tree.roots()[0]->GetComponent<PlayerDataManager>();
    EXPECT_EQ(store->dataTexture, icons);
    // Addresses are compared, not contents: the store must hand out the list inside the loaded
    // asset and not a copy.
    EXPECT_EQ(&store->RewardEndGames(), &rewards->Datas);
}

TEST_F(DataAssetsContentTest, IconLookupsGiveNoPictureOutsideTheirListsAndSkillMinusOneIsSkillZero) {
    DataTexture icons;
    icons.ListIconHats = {"Hat0", "Hat1"};
    icons.ListIconSkins = {"Skin0"};
    icons.ListIconPets = {"Pet0"};
    icons.ListIconSkills = {"Skill0", "Skill1"};
    icons.ListIconSprKey = {"KeyOn", "KeyOff"};
    EXPECT_EQ(icons.GetIconHat(1), "Hat1");
    EXPECT_EQ(icons.GetIconHat(2), "");
    EXPECT_EQ(icons.GetIconHat(-1), "");
    EXPECT_EQ(icons.GetIconSkin(0), "Skin0");
    EXPECT_EQ(icons.GetIconSkin(1), "");
    EXPECT_EQ(icons.GetIconPet(5), "");
    // For skills -1 is read as index 0, while -2 is outside the list like any other bad index.
    EXPECT_EQ(icons.GetIconSkill(-1), "Skill0");
    EXPECT_EQ(icons.GetIconSkill(1), "Skill1");
    EXPECT_EQ(icons.GetIconSkill(-2), "");
    EXPECT_EQ(icons.GetIconKey(true), "KeyOn");
    EXPECT_EQ(icons.GetIconKey(false), "KeyOff");
    // The misses above are silent. Only the key icon lookup below is expected to log one.
    EXPECT_TRUE(log.lines.empty());

    // True reads entry 0 and false reads entry 1, so a list of one entry leaves false without a
    // picture.
    icons.ListIconSprKey = {"KeyOn"};
    EXPECT_EQ(icons.GetIconKey(false), "");
    EXPECT_TRUE(log.Contains("DataTexture: ListIconSprKey has no entry 1"));
}

}  // namespace
