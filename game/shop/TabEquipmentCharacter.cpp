/*
 * Keeps three things in step for a shop page: the scroll strip, currentIndex and the row of dots
 * drawn by the ShopCharacter above it. Swipes arrive through onPageChanged, subscribed in Start,
 * and go to ChangeTab, which redraws the dots. Init and Reset go the other way and put the strip
 * back on page 0. The derived pages add just their typed cell list, which InitCells fills from the
 * catalogue.
 */
#include "game/shop/TabEquipmentCharacter.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/shop/ShopCharacter.h"

void TabEquipmentCharacter::Start() {
    if (scrollViewController) scrollViewController->onPageChanged.Add([this](int page) { ChangeTab(page); });
}

void TabEquipmentCharacter::Init(const std::vector<DataShop>&, bool resetPosition) {
    // Without a reset the page the player is looking at stays, and the derived Init only redraws
    // its cells.
    if (!resetPosition) return;
    // Set before the strip moves, so if the scroll view reports page 0 in response, ChangeTab sees
    // no change and returns.
    currentIndex = 0;
    maxIndex = PageCount();
    MoveToFirstPage();
}

void TabEquipmentCharacter::Reset() {
    currentIndex = 0;
    MoveToFirstPage();
    // The dots are requested here directly, because ChangeTab ignores a page that is already
    // current. Init does not draw them.
    if (ShopCharacter* shop = Shop()) shop->SetupTabBottom(0, PageCount());
}

void TabEquipmentCharacter::ChangeTab(int page) {
    // Resting again on the same page costs nothing. Going from page 0 to page 2 stores 2 and asks
    // the shop for dots with 2 selected.
    if (page == currentIndex) return;
    currentIndex = page;
    if (ShopCharacter* shop = Shop()) shop->SetupTabBottom(page, PageCount());
}

void TabEquipmentCharacter::MoveToFirstPage() {
    if (rectTransParent) rectTransParent->anchoredPosition = {0, 0};
    // The scroll view holds the strip where it rests, so it must rest on page 0 too.
    if (scrollViewController) scrollViewController->GoToPage(0, false);
}

ShopCharacter* TabEquipmentCharacter::Shop() const {
    ShopCharacter* shop = ShopOf(*this);
    if (!shop) engine::Log::Error(gameObject()->name() + ": no character shop above this page");
    return shop;
}

// Cells and items are paired by position. With 12 cells and 14 items the error is logged and items
// 0 to 11 are drawn; with 10 items, cells 10 and 11 are left as they were. An empty cell reference
// skips its item without shifting the later ones. The template is defined in this source file, so
// only code here can instantiate it.
template <class Cell>
void TabEquipmentCharacter::InitCells(const std::vector<engine::Ref<Cell>>& cells,
                                      const std::vector<DataShop>& items) {
    if (items.size() > cells.size())
        engine::Log::Error(gameObject()->name() + ": " + std::to_string(cells.size()) + " cells for " +
                           std::to_string(items.size()) + " items; the rest are not shown");
    for (size_t i = 0; i < items.size() && i < cells.size(); ++i)
        if (cells[i]) cells[i]->Init(items[i]);
}

void TabEquipmentCharacter::BindFields(engine::Fields<TabEquipmentCharacter>& f) {
    f.Field("listPageItems", &TabEquipmentCharacter::listPageItems)
        .Field("rectTransParent", &TabEquipmentCharacter::rectTransParent)
        .Field("scrollViewController", &TabEquipmentCharacter::scrollViewController)
        .Field("currentIndex", &TabEquipmentCharacter::currentIndex)
        .Field("maxIndex", &TabEquipmentCharacter::maxIndex);
}

// The qualified call runs the base version for the position; the cells are then redrawn whatever
// resetPosition says. The other three pages do the same with their own cell type.
void TabHat::Init(const std::vector<DataShop>& items, bool resetPosition) {
    TabEquipmentCharacter::Init(items, resetPosition);
    InitCells(listItemHats, items);
}

void TabHat::BindFields(engine::Fields<TabHat>& f) {
    // Inherit adds the base page's fields, so scene data can set the strip, the scroll view and
    // the pages on a derived page too.
    f.Inherit<TabEquipmentCharacter>().Field("listItemHats", &TabHat::listItemHats);
}

void TabContentSkin::Init(const std::vector<DataShop>& items, bool resetPosition) {
    TabEquipmentCharacter::Init(items, resetPosition);
    InitCells(listItems, items);
}

void TabContentSkin::BindFields(engine::Fields<TabContentSkin>& f) {
    f.Inherit<TabEquipmentCharacter>().Field("listItems", &TabContentSkin::listItems);
}

void TabContentPet::Init(const std::vector<DataShop>& items, bool resetPosition) {
    TabEquipmentCharacter::Init(items, resetPosition);
    InitCells(listItems, items);
}

void TabContentPet::BindFields(engine::Fields<TabContentPet>& f) {
    f.Inherit<TabEquipmentCharacter>().Field("listItems", &TabContentPet::listItems);
}

void TabContentSkill::Init(const std::vector<DataShop>& items, bool resetPosition) {
    TabEquipmentCharacter::Init(items, resetPosition);
    InitCells(listItems, items);
}

void TabContentSkill::BindFields(engine::Fields<TabContentSkill>& f) {
    f.Inherit<TabEquipmentCharacter>().Field("listItems", &TabContentSkill::listItems);
}
