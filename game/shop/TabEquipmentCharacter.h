// One content page of the character shop: a strip of pages of item cells that the player swipes
// through, with page dots under it. The derived pages hold the cells of one item kind in catalogue
// order.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/data/DataShop.h"
#include "game/shop/ShopItemCells.h"

class ShopCharacter;

class TabEquipmentCharacter : public engine::Component {
public:
    // The pages of cells; their count is the number of page dots.
    std::vector<engine::Ref<engine::RectTransform>> listPageItems;
    // The strip holding the pages; at (0, 0) it shows page 0.
    engine::Ref<engine::RectTransform> rectTransParent;
    // Reports the page swiped to; without it swiping leaves the dots alone.
    engine::Ref<engine::ScrollSnap> scrollViewController;
    int currentIndex = 0;
    int maxIndex = 0;

    int PageCount() const { return static_cast<int>(listPageItems.size()); }
    // Listens to the scroll view's page reports.
    void Start() override;
    // With resetPosition: back to page 0 and the page count taken. A derived page then draws its cells.
    virtual void Init(const std::vector<DataShop>& items, bool resetPosition);
    // Back to page 0, with its dots.
    void Reset();
    // The player came to rest on `page`: its dots, unless it already was the current page.
    void ChangeTab(int page);

    static void BindFields(engine::Fields<TabEquipmentCharacter>& f);

protected:
    // Draws cell n with entry n; a catalogue longer than the cells is logged and its tail not shown.
    template <class Cell>
    void InitCells(const std::vector<engine::Ref<Cell>>& cells, const std::vector<DataShop>& items);

private:
    void MoveToFirstPage();
    ShopCharacter* Shop() const;
};

// The hat page.
class TabHat : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemHat>> listItemHats;
    void Init(const std::vector<DataShop>& items, bool resetPosition) override;
    static void BindFields(engine::Fields<TabHat>& f);
};

class TabContentSkin : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemSkin>> listItems;
    void Init(const std::vector<DataShop>& items, bool resetPosition) override;
    static void BindFields(engine::Fields<TabContentSkin>& f);
};

class TabContentPet : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemPet>> listItems;
    void Init(const std::vector<DataShop>& items, bool resetPosition) override;
    static void BindFields(engine::Fields<TabContentPet>& f);
};

class TabContentSkill : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemSkill>> listItems;
    void Init(const std::vector<DataShop>& items, bool resetPosition) override;
    static void BindFields(engine::Fields<TabContentSkill>& f);
};
