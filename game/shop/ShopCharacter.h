// The character shop: a preview character in the equipped hat and skin with the equipped pet beside it,
// one paged tab of item cells per kind (hats, skins, pets, skills), page dots under the tabs and a
// not-enough-gold notice that pops up next to the cell that asked. Its run flag tells the lobby that the
// shop was just closed.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/Timers.h"
#include "game/data/DataShop.h"
#include "game/runner/PetController.h"
#include "game/shop/ElementTabBottom.h"
#include "game/shop/SkinCharacterController.h"
#include "game/shop/TabEquipmentCharacter.h"
#include "game/shop/TabTopShopCharacter.h"
#include "game/ui/UICanvas.h"

class ShopCharacter : public UICanvas, public ShopCatalogueHolder {
public:
    // 1: the character shop has just been closed.
    static inline int flagcheck = 0;
    // The pet's first action after it is shown, and the wait between its actions.
    static constexpr double kPetActionDelaySeconds = 10;
    static constexpr double kPetActionPeriodSeconds = 5;

    // ---- scene data ----
    // One page and one tab button per TypeTabShopCharacter, in its order.
    std::vector<engine::Ref<TabEquipmentCharacter>> listContents;
    std::vector<engine::Ref<TabTopShopCharacter>> listTabsTop;
    std::shared_ptr<const DataShopSkin> dataShopSkin;
    engine::Ref<SkinCharacterController> skinCharacterController;
    // Where the preview pets stand.
    engine::Ref<engine::Transform> transPets;
    std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
    engine::Ref<engine::GameObject> objNotEnoughtGold;

    // ---- state ----
    // Pets made for the preview so far, by pet id; at most one is shown.
    std::map<int, engine::Ref<PetController>> dictObjPets;
    engine::Ref<PetController> currentPet;

    SkinCharacterController* GetSkinCharacterController() const { return skinCharacterController.get(); }
    // The catalogue; empty lists when none is set.
    const DataShopSkin& Catalogue() const override;

    // Opens with the passed-on rule of the screen base (never hiding the main screen); an opening runs Init.
    void Show(bool _isShown, bool isHideMain) override;
    // Closes, raises flagcheck for the lobby, and clicks.
    void OnBackPressed() override;
    // The opening: the equipped pet, the hat, skin and pet pages from the store, the hat tab, the
    // equipped looks on the preview and a random pose. The skill page is drawn only by its own reload.
    void Init();
    // Shows page `tab` at its first page and marks its tab button; every other page is hidden.
    void ActiveContentTab(int tab);
    // Redraw every cell of one page; the page stays where it is.
    void ReloadLayoutShopHat();
    void ReloadLayoutShopSkin();
    void ReloadLayoutShopPet();
    void ReloadLayoutShopSkill();
    // Shows the equipped pet (none for -1) and starts its actions.
    void InitPet();
    // Shows pet `id` in the preview, made on first use, and restarts its actions.
    void ChangePet(int id);
    // The shown pet acts kPetActionDelaySeconds from now, then every kPetActionPeriodSeconds.
    void MakePetDoActionRepeating();
    void MakePetDoAction();
    // Shows `count` dots with dot `current` marked.
    void SetupTabBottom(int current, int count);
    // Pops the not-enough-gold notice up at `point`.
    void ActiveNotiNotEnoughtGold(engine::Transform* point);
    void SetParentNotiNotEnoughtGold(engine::Transform* point);
    void DisableNotiNotEnoughtGold();

    static void BindFields(engine::Fields<ShopCharacter>& f);

private:
    void ReloadPage(TypeTabShopCharacter tab, const std::vector<DataShop>& items, bool resetPosition);
    // The pet `id` from the cache, or made from its template and cached; nullptr when it cannot be.
    PetController* PreviewPet(int id);
    void HideAllPets();

    engine::TimerHandle petFirstAction_;
    engine::TimerHandle petActions_;
};
