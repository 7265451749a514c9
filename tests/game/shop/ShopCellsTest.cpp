// The shop's item cells: what each state shows, buying at and below the price, unlocking by videos and
// taking items off.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/shop/ShopEvents.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::testing {
namespace {

// Positions in a cell's listBtnBehavior, which are also the arguments of OnClickBtnBehaviour. The
// fixture gives each cell five buttons, so 5 is the first position past the end.
constexpr int kSpin = 0, kCoin = 1, kVideo = 2, kRemove = 3, kUse = 4;

class ShopCellsTest : public ShopTest {
protected:
    // Listens before the shop is opened, so the tests that compare the whole event list also show
    // that opening raises no event.
    ShopCellsTest() {
        ShopEvents::itemChanged.Add([this](ShopOperation op, TypeEquipment kind, int id) {
            events.push_back({op, kind, id});
        });
        shop->Show(true, false);
    }
    std::vector<std::tuple<ShopOperation, TypeEquipment, int>> events;
};

TEST_F(ShopCellsTest, ALockedCellOffersEachOfItsUnlockWaysAndAnOwnedOneRemoveOrUse) {
    EXPECT_EQ(ShownButtons(Hat(0)), (std::vector<int>{kCoin}));
    EXPECT_EQ(Hat(0).txtCoin->text, "300");
    EXPECT_EQ(ShownButtons(Hat(1)), (std::vector<int>{kSpin}));
    // Flags 12: both the coin and the video buttons; no ways at all: no unlock button.
    EXPECT_EQ(ShownButtons(Pet(2)), (std::vector<int>{kCoin, kVideo}));
    EXPECT_EQ(Pet(2).txtVideo->text, "0/2");
    EXPECT_EQ(ShownButtons(SkinCell(1)), (std::vector<int>{kCoin}));

    // Unlocking also equips, so the second call moves the equipped hat from 0 to 1 and the
    // explicit SetIdEquipSkin has to bring it back to 0.
    store->SetUnlockSkin(TypeEquipment::HAT, 0);  // owned and equipped
    store->SetUnlockSkin(TypeEquipment::HAT, 1);  // equipped instead
    store->SetIdEquipSkin(TypeEquipment::HAT, 0);
    // Changing the store directly does not redraw the cells, so the page is reloaded before its
    // buttons are read.
    shop->ReloadLayoutShopHat();
    EXPECT_EQ(ShownButtons(Hat(0)), (std::vector<int>{kRemove}));
    EXPECT_EQ(Hat(0).ImgBg()->sprite, "BgEquipped");
    EXPECT_EQ(ShownButtons(Hat(1)), (std::vector<int>{kUse}));
    EXPECT_EQ(Hat(1).ImgBg()->sprite, "BgNormal");
}

TEST_F(ShopCellsTest, SkillCellsHaveNoStateBackgrounds) {
    // Unlocking equips the skill as well, hence the remove button below. A hat in this state would
    // show "BgEquipped", while a skill cell's background stays without a sprite.
    store->SetUnlockSkin(TypeEquipment::SKILL, 1);
    shop->ReloadLayoutShopSkill();
    EXPECT_EQ(ShownButtons(Skill(1)), (std::vector<int>{kRemove}));
    EXPECT_EQ(Skill(1).ImgBg()->sprite, "");
}

TEST_F(ShopCellsTest, ExactlyThePriceBuysAndEquipsTheItem) {
    // The boundary case: 300 coins against a price of 300 leave 0, so the price is compared
    // inclusively.
    store->SetGold(300);
    SkinCell(1).OnClickBtnBehaviour(kCoin);
    EXPECT_EQ(store->GetGold(), 0);
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::SKIN, 1));
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::SKIN), 1);
    EXPECT_EQ(shop->skinCharacterController->GetSkin(), Skin::SKIN_1);
    EXPECT_EQ(ShownButtons(SkinCell(1)), (std::vector<int>{kRemove}));  // the page was redrawn
    // A purchase with coins is reported as buy, whereas videos that reach their count are reported
    // as unlock.
    EXPECT_EQ(events, (decltype(events){{ShopOperation::buy, TypeEquipment::SKIN, 1}}));
    EXPECT_FALSE(shop->objNotEnoughtGold->activeSelf());
}

TEST_F(ShopCellsTest, OneCoinShortShowsTheNoticeAtTheCellAndChangesNothing) {
    // One below the price of 300. The purchase has to stop before it touches gold, ownership or
    // equipment, and before it raises an event.
    store->SetGold(299);
    Hat(0).OnClickBtnBehaviour(kCoin);
    EXPECT_EQ(store->GetGold(), 299);
    EXPECT_FALSE(store->GetUnlockSkin(TypeEquipment::HAT, 0));
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::HAT), -1);
    EXPECT_TRUE(shop->objNotEnoughtGold->activeSelf());
    // There is one notice for the whole shop, and it is moved under the cell that asked for it.
    EXPECT_EQ(shop->objNotEnoughtGold->transform()->parent(), Hat(0).transform());
    EXPECT_TRUE(events.empty());
    shop->DisableNotiNotEnoughtGold();
    EXPECT_FALSE(shop->objNotEnoughtGold->activeSelf());
}

TEST_F(ShopCellsTest, APetUnlocksOnTheVideoThatReachesItsCountAndIsPreviewedOnEveryOne) {
    ItemPet& pet = Pet(1);  // needs 3 videos
    // After the first two videos the pet is neither owned nor equipped, yet it is already the
    // current preview.
    for (const char* shown : {"1/3", "2/3"}) {
        pet.OnRewardedVideo(1);
        EXPECT_EQ(pet.txtVideo->text, shown);
        EXPECT_FALSE(store->GetUnlockSkin(TypeEquipment::PET, 1));
        EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::PET), -1);
        ASSERT_TRUE(shop->currentPet);
        EXPECT_EQ(shop->currentPet->Id(), 1);
    }
    pet.OnRewardedVideo(1);
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::PET, 1));
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::PET), 1);
    EXPECT_EQ(ShownButtons(pet), (std::vector<int>{kRemove}));
    EXPECT_EQ(store->GetNumberWatchVideoSkin(TypeEquipment::PET, 1), 3);
    // One event for three videos: the two that merely raised the count reported nothing.
    EXPECT_EQ(events, (decltype(events){{ShopOperation::unlock, TypeEquipment::PET, 1}}));
}

TEST_F(ShopCellsTest, AnItemNeedingNoneOrOneVideoUnlocksOnTheFirst) {
    for (int needed : {0, 1}) {
        // Clears the unlock and the video count left by the previous round, which would otherwise
        // let the second round pass without its video.
        engine::PlayerPrefs::DeleteAll();
        // The shop holds this same catalogue object, so the edit reaches it, and the reload then
        // passes the new number to the cell.
        catalogue->listDataShopSkills[1].numberVideoUnlock = needed;
        shop->ReloadLayoutShopSkill();
        Skill(1).OnRewardedVideo(1);
        EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::SKILL, 1)) << needed;
    }
}

TEST_F(ShopCellsTest, RemovingStoresTheKindsEmptyValue) {
    // Each unlock equips its item too, so all four kinds are worn before anything is taken off.
    for (TypeEquipment kind :
         {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::SKILL})
        store->SetUnlockSkin(kind, 1);
    shop->Init();                   // as opened with all four equipped: pet 1 shown
    shop->ReloadLayoutShopSkill();  // opening leaves the skill page undrawn
    ASSERT_TRUE(shop->currentPet);
    Hat(1).OnClickBtnBehaviour(kRemove);
    SkinCell(1).OnClickBtnBehaviour(kRemove);
    Pet(1).OnClickBtnBehaviour(kRemove);
    Skill(1).OnClickBtnBehaviour(kRemove);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::HAT), -1);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::PET), -1);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::SKILL), 0);  // a skill slot is never empty
    // With no skin equipped the stored id is -1, but the preview falls back to SKIN_0.
    EXPECT_EQ(shop->skinCharacterController->GetSkin(), Skin::SKIN_0);
    EXPECT_EQ(shop->skinCharacterController->idHat, -1);
    // The pet's object stays in dictObjPets and is merely switched off.
    EXPECT_FALSE(shop->dictObjPets.at(1)->gameObject()->activeSelf());
    for (const ItemSkinShop* cell : std::vector<const ItemSkinShop*>{&SkinCell(1), &Pet(1), &Skill(1)})
        EXPECT_EQ(ShownButtons(*cell), (std::vector<int>{kUse}));
}

TEST_F(ShopCellsTest, UseEquipsAndButtonsPastTheFiveDoNothing) {
    // The second unlock leaves hat 1 equipped, so pressing use on hat 0 makes a real change.
    store->SetUnlockSkin(TypeEquipment::HAT, 0);
    store->SetUnlockSkin(TypeEquipment::HAT, 1);
    shop->ReloadLayoutShopHat();
    Hat(0).OnClickBtnBehaviour(kUse);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::HAT), 0);
    EXPECT_EQ(shop->skinCharacterController->idHat, 0);
    EXPECT_EQ(ShownButtons(Hat(0)), (std::vector<int>{kRemove}));
    EXPECT_EQ(ShownButtons(Hat(1)), (std::vector<int>{kUse}));
    // Hat 1 is owned but not worn, so if this click were taken for use, the equipped id would
    // become 1.
    Hat(1).OnClickBtnBehaviour(5);
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::HAT), 0);
}

}  // namespace
}  // namespace game::testing
