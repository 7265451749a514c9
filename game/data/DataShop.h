// The shop's catalogue: a designer data asset (content/data) saying, for each item of each kind, how it
// is unlocked and what it costs. List position n is the n-th cell of the kind's tab. The code never
// changes it; what is owned and equipped lives in the player data store.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/data/ShopTypes.h"

struct DataShop {
    int idSkin = 0;  // the item's id within its kind
    // Unlock ways offered while locked. In data: a name ("COIN"), a list of names (["COIN", "VIDEO"]) or
    // the flags' sum (12).
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
    int numberVideoUnlock = 0;  // videos needed when VIDEO is offered
    int numberCoinUnlock = 0;   // the coin price when COIN is offered; shown on every cell

    static void BindFields(engine::Fields<DataShop>& f);
};

struct DataShopSkin {
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
    std::vector<DataShop> listDataShopPets;
    std::vector<DataShop> listDataShopSkills;

    static void BindFields(engine::Fields<DataShopSkin>& f);
};

// What holds the catalogue that the game plays with: the character shop screen. The lobby's gift reads it
// through this, so the lobby needs no part of the shop.
class ShopCatalogueHolder {
public:
    // Empty lists when the holder has no catalogue.
    virtual const DataShopSkin& Catalogue() const = 0;

protected:
    ~ShopCatalogueHolder() = default;
};
