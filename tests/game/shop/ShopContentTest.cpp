// The character shop as the game's own content lays it out on the 540 x 960 screen: a wired cell for every
// catalogue entry of its kind, pages that the scroll view brings on screen one at a time, tabs and page
// dots for every page, the notice and the preview character's poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/shop/ShopCharacter.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

constexpr float kScreenWidth = 540;

engine::Rect RectOf(const engine::Component& part) {
    return engine::RectTransform::PlacementOf(*part.gameObject()).screenRect();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

template <class Cell>
std::vector<ItemSkinShop*> Cells(const std::vector<engine::Ref<Cell>>& refs) {
    std::vector<ItemSkinShop*> cells;
    for (const auto& cell : refs)
        cells.push_back(cell.get());
    return cells;
}

// The cells of a page, or nothing when the page is not of the kind its place asks for.
std::vector<ItemSkinShop*> CellsOf(TabEquipmentCharacter& page, TypeTabShopCharacter tab) {
    switch (tab) {
        case TypeTabShopCharacter::HAT:
            if (auto* hats = dynamic_cast<TabHat*>(&page)) return Cells(hats->listItemHats);
            break;
        case TypeTabShopCharacter::SKIN:
            if (auto* skins = dynamic_cast<TabContentSkin*>(&page)) return Cells(skins->listItems);
            break;
        case TypeTabShopCharacter::PET:
            if (auto* pets = dynamic_cast<TabContentPet*>(&page)) return Cells(pets->listItems);
            break;
        case TypeTabShopCharacter::SKILL:
            if (auto* skills = dynamic_cast<TabContentSkill*>(&page)) return Cells(skills->listItems);
            break;
    }
    return {};
}

const std::vector<DataShop>& Entries(const DataShopSkin& catalogue, TypeTabShopCharacter tab) {
    switch (tab) {
        case TypeTabShopCharacter::HAT:
            return catalogue.listDataShopHats;
        case TypeTabShopCharacter::SKIN:
            return catalogue.listDataShopSkins;
        case TypeTabShopCharacter::PET:
            return catalogue.listDataShopPets;
        case TypeTabShopCharacter::SKILL:
            break;
    }
    return catalogue.listDataShopSkills;
}

constexpr TypeTabShopCharacter kTabs[] = {TypeTabShopCharacter::HAT, TypeTabShopCharacter::SKIN,
                                          TypeTabShopCharacter::PET, TypeTabShopCharacter::SKILL};

class ShopContentTest : public ScenarioTest {
protected:
    ShopCharacter& Shop() const {
        auto* shop = dynamic_cast<ShopCharacter*>(GameManager::Instance()->uiController->shopCharater.get());
        EXPECT_NE(shop, nullptr) << "the screen holder's shop is no ShopCharacter";
        return *shop;
    }
    // The lobby, then the shop opened as the lobby's tile opens it (without its interstitial).
    ShopCharacter& OpenShop() {
        OpenLobby();
        GameManager::Instance()->uiController->OpenShopCharacter();
        Frame();
        return Shop();
    }
    TabEquipmentCharacter& Page(TypeTabShopCharacter tab) {
        return *Shop().listContents.at(static_cast<size_t>(tab));
    }
    // The shown page dots, "*" for the current page and "." for another.
    std::string Dots() {
        std::string dots;
        for (const auto& dot : Shop().listObjTabBottom)
            if (dot->gameObject()->activeSelf())
                dots += dot->imgIcon->sprite == dot->listSprTab.at(0) ? "*" : ".";
        return dots;
    }
};

// Every catalogue entry has its cell, with all it shows and all its buttons, on the page of its kind;
// each page has its tab, and the dots are enough for the page with the most pages.
TEST_F(ShopContentTest, EveryEntryHasAWiredCellOnItsKindsPageWithTabsAndDotsForThePages) {
    ShopCharacter& shop = OpenShop();
    ASSERT_EQ(shop.listContents.size(), std::size(kTabs));
    ASSERT_EQ(shop.listTabsTop.size(), shop.listContents.size());
    size_t mostPages = 0;
    for (TypeTabShopCharacter tab : kTabs) {
        const std::string name(engine::EnumName(tab).value_or("?"));
        TabEquipmentCharacter& page = Page(tab);
        ASSERT_TRUE(shop.listTabsTop[static_cast<size_t>(tab)]) << name;
        EXPECT_EQ(shop.listTabsTop[static_cast<size_t>(tab)]->type, tab) << name;
        const std::vector<ItemSkinShop*> cells = CellsOf(page, tab);
        EXPECT_EQ(cells.size(), Entries(shop.Catalogue(), tab).size()) << name;

        // The scroll view pages the strip that the page moves back, and those are the pages with dots.
        ASSERT_TRUE(page.scrollViewController) << name;
        ASSERT_TRUE(page.rectTransParent) << name;
        EXPECT_EQ(page.scrollViewController->content.get(), page.rectTransParent.get()) << name;
        EXPECT_EQ(page.scrollViewController->pageCount(), page.PageCount()) << name;
        std::set<const engine::Transform*> pages;
        for (const auto& items : page.listPageItems) {
            ASSERT_TRUE(items) << name;
            EXPECT_EQ(items->transform()->parent(), page.rectTransParent->transform()) << name;
            pages.insert(items->transform());
        }
        mostPages = std::max(mostPages, pages.size());

        for (size_t n = 0; n < cells.size(); ++n) {
            const ItemSkinShop* cell = cells[n];
            ASSERT_NE(cell, nullptr) << name << " cell " << n;
            EXPECT_TRUE(pages.contains(cell->transform()->parent())) << name << " cell " << n;
            EXPECT_TRUE(cell->icon && cell->btnView && cell->txtCoin && cell->txtVideo && cell->imgBg)
                << name << " cell " << n;
            ASSERT_EQ(cell->listBtnBehavior.size(), 5u) << name << " cell " << n;
            for (const auto& button : cell->listBtnBehavior)
                EXPECT_TRUE(button) << name << " cell " << n;
        }
    }
    EXPECT_GE(shop.listObjTabBottom.size(), mostPages);
}

// Swiping to a page brings its cells, and only those, onto the screen inside the card, side by side, and
// its dot is the marked one.
TEST_F(ShopContentTest, EachPageBringsOnlyItsOwnCellsOnScreenInsideTheCard) {
    ShopCharacter& shop = OpenShop();
    const engine::Rect card = RectOf(*shop.transform()->Find("Panel"));
    for (TypeTabShopCharacter tab : kTabs) {
        const std::string name(engine::EnumName(tab).value_or("?"));
        shop.ActiveContentTab(static_cast<int>(tab));
        TabEquipmentCharacter& page = Page(tab);
        const std::vector<ItemSkinShop*> cells = CellsOf(page, tab);
        for (int p = 0; p < page.PageCount(); ++p) {
            page.scrollViewController->GoToPage(p, false);
            Frame();
            std::string dots(static_cast<size_t>(page.PageCount()), '.');
            dots[static_cast<size_t>(p)] = '*';
            EXPECT_EQ(Dots(), dots) << name << " page " << p;
            std::vector<engine::Rect> shown;
            for (const ItemSkinShop* cell : cells) {
                const engine::Rect rect = RectOf(*cell);
                const bool onPage = cell->transform()->parent() == page.listPageItems[p]->transform();
                const bool onScreen = rect.xMax() > 0 && rect.xMin() < kScreenWidth;
                EXPECT_EQ(onScreen, onPage) << name << " page " << p << ": " << cell->name();
                if (!onPage) continue;
                EXPECT_TRUE(Inside(rect, card)) << name << " page " << p << ": " << cell->name();
                for (const engine::Rect& other : shown)
                    EXPECT_FALSE(Overlap(rect, other)) << name << " page " << p << ": " << cell->name();
                shown.push_back(rect);
            }
        }
    }
}

// Opening draws the hat, skin and pet pages only; the Skills tab draws its own.
TEST_F(ShopContentTest, TheSkillsTabDrawsTheSkillCells) {
    ShopCharacter& shop = OpenShop();
    const DataTexture& icons = *PlayerData::Store()->dataTexture;
    ASSERT_TRUE(world.Get<engine::UiSystem>().Click(
        *shop.listTabsTop[static_cast<size_t>(TypeTabShopCharacter::SKILL)]->btnTab));
    Frame();
    EXPECT_TRUE(Page(TypeTabShopCharacter::SKILL).gameObject()->activeInHierarchy());
    const std::vector<ItemSkinShop*> cells =
        CellsOf(Page(TypeTabShopCharacter::SKILL), TypeTabShopCharacter::SKILL);
    const std::vector<DataShop>& skills = shop.Catalogue().listDataShopSkills;
    ASSERT_EQ(cells.size(), skills.size());
    for (size_t n = 0; n < cells.size(); ++n) {
        EXPECT_EQ(cells[n]->dataShop.idSkin, skills[n].idSkin) << "cell " << n;
        EXPECT_FALSE(cells[n]->icon->sprite.empty()) << "cell " << n;
        EXPECT_EQ(cells[n]->icon->sprite, icons.GetIconSkill(skills[n].idSkin)) << "cell " << n;
    }
}

// The notice pops up inside the cell that asked, so the cells after it cannot cover it, and a tap on it
// hides it.
TEST_F(ShopContentTest, TheNoticeFitsInsideItsCellAndATapHidesIt) {
    ShopCharacter& shop = OpenShop();
    const ItemSkinShop& cell = *CellsOf(Page(TypeTabShopCharacter::HAT), TypeTabShopCharacter::HAT).at(1);
    shop.ActiveNotiNotEnoughtGold(cell.transform());
    ASSERT_TRUE(shop.objNotEnoughtGold->activeInHierarchy());
    EXPECT_TRUE(
        Inside(engine::RectTransform::PlacementOf(*shop.objNotEnoughtGold).screenRect(), RectOf(cell)));
    auto* tap = shop.objNotEnoughtGold->GetComponent<engine::Button>();
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(world.Get<engine::UiSystem>().Click(*tap));
    EXPECT_FALSE(shop.objNotEnoughtGold->activeSelf());
}

// The preview character's RandomValue picks one of seven poses, each its own state.
TEST_F(ShopContentTest, ThePreviewHasSevenPosesPickedByRandomValue) {
    ShopCharacter& shop = OpenShop();
    ASSERT_TRUE(shop.skinCharacterController);
    EXPECT_FALSE(shop.skinCharacterController->character) << "the preview dresses no runner";
    engine::Animator* animator = shop.skinCharacterController->animatorShop.get();
    ASSERT_NE(animator, nullptr);
    std::set<int> poses;
    for (int value : {3, 0, 6, 1, 5, 2, 4}) {
        animator->SetInteger("RandomValue", value);
        Frame();
        poses.insert(animator->GetCurrentAnimatorStateInfo(0).shortNameHash);
    }
    poses.erase(0);
    EXPECT_EQ(poses.size(), 7u);
}

}  // namespace
}  // namespace game::testing
