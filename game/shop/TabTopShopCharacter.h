// One tab button of the character shop: picks its page and shows whether it is the selected tab.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/ShopTypes.h"

class ShopCharacter;

class TabTopShopCharacter : public engine::Component {
public:
    // Which tab; also the position of its page in the shop.
    TypeTabShopCharacter type = TypeTabShopCharacter::HAT;
    engine::Ref<engine::Button> btnTab;
    // 0 selected, 1 not selected.
    std::vector<std::string> listSprStateTabs;
    engine::Ref<engine::Image> imgButton;
    // Set by the shop when it opens.
    engine::Ref<ShopCharacter> shopController;

    void Start() override;
    void Init(ShopCharacter& shop);
    void OnClickBtnTab();
    void ActiveTab();
    void DisableTab();

    static void BindFields(engine::Fields<TabTopShopCharacter>& f);

private:
    void ShowState(int picture);
};
