// The base of every character-shop cell: one catalogue entry with its icon, its price and the action
// buttons that fit its state (spin, buy, watch, remove, use, by TypeButtonBehavior position).
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/DataShop.h"

class ShopCharacter;

// The shop that `part` belongs to: the nearest above it, else the screen holder's.
ShopCharacter* ShopOf(const engine::Component& part);

class ItemSkinShop : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Button>> listBtnBehavior;
    engine::Ref<engine::Button> btnView;
    engine::Ref<engine::Text> txtVideo;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Image> imgBg;
    DataShop dataShop;
    engine::Ref<ShopCharacter> shopCharacter;

    // Wires the view button and each action button to its position, and finds the shop.
    void Start() override;
    // Takes the entry, hides every action button and writes the price; each kind then draws its icon.
    virtual void Init(const DataShop& data);
    // Click sounds; each kind adds its action.
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int n);

    // The background: imgBg, or the image on the cell's own object (kept once found).
    engine::Image* ImgBg();

    static void BindFields(engine::Fields<ItemSkinShop>& f);

protected:
    void ShowButton(TypeButtonBehavior button);
    // The shop, found on first use when the cell has not started yet.
    ShopCharacter* Shop();
};
