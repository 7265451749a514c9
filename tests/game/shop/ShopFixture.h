// A character shop built in code: four pages (hats, skins, pets, skills) of cells for a small catalogue,
// tab buttons, six page dots, a notice, a preview character, a store with a wallet, and the game's own pet
// templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/shop/ShopCharacter.h"
#include "game/shop/ShopItemCells.h"
#include "game/shop/TabEquipmentCharacter.h"
#include "support/GameFixture.h"

namespace game::testing {

// The shop is wired by hand, so a test can reach every part through the members below. Cells are
// addressed by position, and in this catalogue an item's position equals its id.
class ShopTest : public GameTest {
protected:
    // An empty component that serves as the owner PlayerData::Set asks for.
    class Owner : public engine::Component {};

    // RUNNER_SOURCE_DIR has to be a string literal, as it is joined to "/content" at compile time.
    // The members at the end of the class are built before this body runs, so it can wire them
    // together.
    ShopTest() : GameTest(RUNNER_SOURCE_DIR "/content") {
        RegisterGameTypes();
        auto icons = std::make_shared<DataTexture>();
        // The order matters: the first sprite is the background of an ordinary cell, the second
        // that of the equipped one.
        icons->ListSprBgItemShops = {"BgNormal", "BgEquipped"};
        store->dataTexture = icons;
        // The wallet is passed by address, so it has to stay alive for as long as the player data
        // is in use.
        PlayerData::Set(owner, store, &wallet);

        // Shared and not copied, so a test can edit the catalogue in place and reload a page to
        // see the effect.
        shop->dataShopSkin = catalogue;
        shop->skinCharacterController =
            Make("Preview", shop->gameObject())->AddComponent<SkinCharacterController>();
        shop->skinCharacterController->hatParentPosition = Make("Head", shop->gameObject())->transform();
        shop->transPets = Make("Pets", shop->gameObject())->transform();
        // Starts switched off, so a test that finds it active knows that the shop has shown it.
        shop->objNotEnoughtGold = Make("NotEnoughGold", shop->gameObject(), false);
        for (int i = 0; i < 6; ++i) {
            auto* dot = Make("Dot" + std::to_string(i), shop->gameObject())->AddComponent<ElementTabBottom>();
            dot->imgIcon = dot->gameObject()->AddComponent<engine::Image>();
            // The first sprite marks the current page. Dots() compares against this name, so the
            // two have to change together.
            dot->listSprTab = {"DotCurrent", "DotOther"};
            shop->listObjTabBottom.push_back(dot);
        }
        // The order of these four calls is fixed: Hat, SkinCell, Pet and Skill look for their
        // pages at positions 0 to 3, and each tab takes its type from its position. The number of
        // cells follows the catalogue, while the number of scroll pages is chosen freely.
        AddPage<TabHat>(3, &TabHat::listItemHats, catalogue->listDataShopHats.size());
        AddPage<TabContentSkin>(2, &TabContentSkin::listItems, catalogue->listDataShopSkins.size());
        AddPage<TabContentPet>(1, &TabContentPet::listItems, catalogue->listDataShopPets.size());
        AddPage<TabContentSkill>(1, &TabContentSkill::listItems, catalogue->listDataShopSkills.size());
    }

    // The parent must not be null. Passing false for active gives an object that starts hidden, as
    // the notice does.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform()->SetParent(parent->transform());
        object->SetActive(active);
        return object;
    }

    // The page types name their cell lists differently, listItemHats for one and listItems for the
    // others, so the list is passed as a member pointer. Cell is deduced from that pointer and
    // Page is given by the caller.
    template <class Page, class Cell>
    void AddPage(int pages, std::vector<engine::Ref<Cell>> Page::*cells, size_t count) {
        auto* page = Make("Page" + std::to_string(shop->listContents.size()), shop->gameObject())
                         ->AddComponent<Page>();
        engine::GameObject* pageObject = page->gameObject();
        engine::GameObject* strip = Make("Strip", pageObject);
        page->rectTransParent = strip->AddComponent<engine::RectTransform>();
        // These are empty page areas for paging and dots. The cells made next hang directly under
        // the page and not inside these areas, so this shop says nothing about where cells lie on
        // screen.
        for (int i = 0; i < pages; ++i)
            page->listPageItems.push_back(
                Make("Items" + std::to_string(i), strip)->AddComponent<engine::RectTransform>());
        for (size_t i = 0; i < count; ++i)
            (page->*cells).push_back(MakeCell<Cell>(*page));
        shop->listContents.push_back(page);

        auto* tab = Make("Tab" + std::to_string(shop->listTabsTop.size()), shop->gameObject())
                        ->AddComponent<TabTopShopCharacter>();
        // Taken from the list's size before this tab is added: the first call gives 0, the fourth
        // 3. Content and tab are each added once per call, so they share an index.
        tab->type = static_cast<TypeTabShopCharacter>(shop->listTabsTop.size());
        tab->imgButton = tab->gameObject()->AddComponent<engine::Image>();
        tab->listSprStateTabs = {"TabOn", "TabOff"};
        shop->listTabsTop.push_back(tab);
    }

    template <class Cell>
    Cell* MakeCell(engine::Component& page) {
        engine::GameObject* object = Make("Cell", page.gameObject());
        object->AddComponent<engine::Image>();  // the background, found by the cell
        auto* cell = object->AddComponent<Cell>();
        // Five buttons, in the order of the action positions that the cell handles, from spin at 0
        // to use at 4.
        for (int n = 0; n < 5; ++n)
            cell->listBtnBehavior.push_back(
                Make("Button" + std::to_string(n), object)->AddComponent<engine::Button>());
        cell->txtVideo = Make("Videos", object)->AddComponent<engine::Text>();
        cell->txtCoin = Make("Coins", object)->AddComponent<engine::Text>();
        return cell;
    }

    // The reference cast throws std::bad_cast if another kind of page sits at this position. The
    // index is not checked, so n has to be below the number of catalogue entries of that kind. The
    // three accessors below work alike.
    ItemHat& Hat(size_t n) { return *dynamic_cast<TabHat&>(*shop->listContents[0]).listItemHats[n]; }
    ItemSkin& SkinCell(size_t n) {
        return *dynamic_cast<TabContentSkin&>(*shop->listContents[1]).listItems[n];
    }
    ItemPet& Pet(size_t n) { return *dynamic_cast<TabContentPet&>(*shop->listContents[2]).listItems[n]; }
    ItemSkill& Skill(size_t n) {
        return *dynamic_cast<TabContentSkill&>(*shop->listContents[3]).listItems[n];
    }

    // The positions of the cell's action buttons that are shown.
    static std::vector<int> ShownButtons(const ItemSkinShop& cell) {
        // Looks at each button's own active flag and not at its parents', so the result also holds
        // for cells on a tab that is not open.
        std::vector<int> shown;
        for (size_t n = 0; n < cell.listBtnBehavior.size(); ++n)
            if (cell.listBtnBehavior[n]->gameObject()->activeSelf()) shown.push_back(static_cast<int>(n));
        return shown;
    }
    // The shown page dots, as "*" for the current page and "." for another.
    std::string Dots() const {
        // Hidden dots add nothing, so the length is the number of pages shown: the hat tab with
        // its first page current gives "*..".
        std::string dots;
        for (const auto& dot : shop->listObjTabBottom)
            if (dot->gameObject()->activeSelf()) dots += dot->imgIcon->sprite == "DotCurrent" ? "*" : ".";
        return dots;
    }

    static DataShop Item(int id, TypeUnlockSkin ways, int videos, int coins) {
        return DataShop{id, ways, videos, coins};
    }

    // Members are initialised in the order they are declared, so each of these has to stay below
    // the ones it uses: owner after ownerObject, and wallet after store.
    engine::GameObject* ownerObject = world.CreateGameObject("Game");
    Owner& owner = *ownerObject->AddComponent<Owner>();
    PlayerDataManager* store = world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
    Profile wallet{store};
    // Covers the cases the cells tell apart: a single way to unlock, coins and videos together on
    // pet 2, and no way at all on skin 0 and skill 0.
    std::shared_ptr<DataShopSkin> catalogue = std::make_shared<DataShopSkin>(DataShopSkin{
        .listDataShopHats = {Item(0, TypeUnlockSkin::COIN, 0, 300), Item(1, TypeUnlockSkin::SPIN, 0, 0)},
        .listDataShopSkins = {Item(0, TypeUnlockSkin::NONE, 0, 0), Item(1, TypeUnlockSkin::COIN, 0, 300)},
        .listDataShopPets = {Item(0, TypeUnlockSkin::COIN, 0, 500), Item(1, TypeUnlockSkin::VIDEO, 3, 0),
                             Item(2, TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO, 2, 900)},
        .listDataShopSkills = {Item(0, TypeUnlockSkin::NONE, 0, 0), Item(1, TypeUnlockSkin::VIDEO, 1, 0)},
    });
    ShopCharacter* shop = world.CreateGameObject("Shop")->AddComponent<ShopCharacter>();
};

}  // namespace game::testing
