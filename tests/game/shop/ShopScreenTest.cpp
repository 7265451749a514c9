// The shop screen: opening with and without a pet, the pet's repeated action, the tabs and their page
// dots, and closing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"
#include "engine/timer/Timers.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::testing {
namespace {

class ShopScreenTest : public ShopTest {
protected:
    // The game times (s since the shop opened) at which the pet started its "Action" state, over `seconds`.
    std::vector<int> ActionTimes(double seconds) {
        std::vector<int> times;
        const double start = engine::Time::time();
        const int action = engine::Animator::StringToHash("Action");
        bool acting = false;
        while (engine::Time::time() - start < seconds) {
            Frames(1);
            const bool now =
                shop->currentPet->animator->GetCurrentAnimatorStateInfo(0).shortNameHash == action;
            if (now && !acting) times.push_back(static_cast<int>(engine::Time::time() - start + 0.5));
            acting = now;
        }
        return times;
    }
};

TEST_F(ShopScreenTest, OpeningWithNoPetShowsNoneAndSchedulesNoAction) {
    shop->Show(true, false);
    EXPECT_TRUE(shop->IsShow());
    EXPECT_FALSE(shop->currentPet);
    EXPECT_TRUE(shop->dictObjPets.empty());
    EXPECT_EQ(engine::Timers::ActiveCount(), 0);
}

TEST_F(ShopScreenTest, OpeningWithAPetMakesItFromItsTemplateAndItActsAfterTenSecondsThenEveryFive) {
    store->SetIdEquipSkin(TypeEquipment::PET, 2);
    shop->Show(true, false);
    ASSERT_TRUE(shop->currentPet);
    EXPECT_EQ(shop->currentPet->gameObject()->name(), "PET_3");
    EXPECT_EQ(shop->currentPet->transform()->parent(), shop->transPets.get());
    EXPECT_TRUE(shop->currentPet->gameObject()->activeSelf());
    EXPECT_EQ(ActionTimes(21), (std::vector<int>{10, 15, 20}));
}

TEST_F(ShopScreenTest, ChangingThePetHidesTheOtherAndStartsItsActionsAgain) {
    store->SetIdEquipSkin(TypeEquipment::PET, 0);
    shop->Show(true, false);
    Frames(8 * 60);
    shop->ChangePet(1);
    EXPECT_FALSE(shop->dictObjPets.at(0)->gameObject()->activeSelf());
    EXPECT_EQ(shop->currentPet->Id(), 1);
    // Without the restart the first pet's schedule would act 2 s from now.
    EXPECT_EQ(ActionTimes(11), (std::vector<int>{10}));
    shop->ChangePet(0);  // from the cache
    EXPECT_EQ(shop->dictObjPets.size(), 2u);
    EXPECT_TRUE(shop->dictObjPets.at(0)->gameObject()->activeSelf());
}

TEST_F(ShopScreenTest, ATabOpensAtItsFirstPageWithOneDotPerPage) {
    shop->Show(true, false);
    EXPECT_EQ(Dots(), "*..");  // the hat tab first: three pages
    EXPECT_EQ(shop->listTabsTop[0]->imgButton->sprite, "TabOn");

    TabEquipmentCharacter& hats = *shop->listContents[0];
    hats.ChangeTab(2);
    EXPECT_EQ(Dots(), "..*");
    shop->SetupTabBottom(0, 0);  // every dot hidden: a redraw would bring them back
    hats.ChangeTab(2);           // swiping to the current page changes nothing
    EXPECT_EQ(Dots(), "");
    hats.ChangeTab(1);
    EXPECT_EQ(Dots(), ".*.");
    hats.rectTransParent->anchoredPosition = {-1000, 0};

    shop->listTabsTop[1]->OnClickBtnTab();
    EXPECT_EQ(Dots(), "*.");
    EXPECT_FALSE(hats.gameObject()->activeSelf());
    EXPECT_TRUE(shop->listContents[1]->gameObject()->activeSelf());
    EXPECT_EQ(shop->listTabsTop[0]->imgButton->sprite, "TabOff");
    EXPECT_EQ(shop->listTabsTop[1]->imgButton->sprite, "TabOn");

    shop->ActiveContentTab(0);
    EXPECT_EQ(hats.currentIndex, 0);
    EXPECT_EQ(hats.rectTransParent->anchoredPosition.x, 0);
    EXPECT_EQ(Dots(), "*..");
}

TEST_F(ShopScreenTest, TheBackActionHidesTheShopAndTellsTheLobby) {
    shop->Show(true, false);
    shop->OnBackPressed();
    EXPECT_FALSE(shop->IsShow());
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(ShopCharacter::flagcheck, 1);
}

}  // namespace
}  // namespace game::testing
