/*
 * Marks a page dot as current or not by putting the first or second picture of its list on its
 * image.
 */
#include "game/shop/ElementTabBottom.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/shop/ShopPictures.h"

void ElementTabBottom::Setup(bool current) {
    ShowStatePicture(gameObject()->name(), imgIcon, listSprTab, current ? 0 : 1);
}

void ElementTabBottom::BindFields(engine::Fields<ElementTabBottom>& f) {
    f.Field("imgIcon", &ElementTabBottom::imgIcon).Field("listSprTab", &ElementTabBottom::listSprTab);
}
