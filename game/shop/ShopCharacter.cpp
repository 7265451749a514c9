/*
 * Runs the character shop screen. Opening goes through Show to Init, which fills the pages from
 * the catalogue, hands the tab buttons their shop and opens the hat tab; afterwards the item cells
 * call back in to redraw a page, change the preview pet or raise the gold notice. Pages and tab
 * buttons are matched by index with TypeTabShopCharacter, so the scene lists must keep that order.
 * Preview pets are kept by id in dictObjPets and switched on and off, while two timers drive the
 * actions of the one on show.
 */
#include "game/shop/ShopCharacter.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/runner/TypePet.h"

namespace {
// The preview's poses: its "RandomValue" picks one of 0 to 6.
constexpr int kPreviewPoses = 7;
}  // namespace

const DataShopSkin& ShopCharacter::Catalogue() const {
    // Static, so the returned reference stays valid after the call.
    static const DataShopSkin none;
    return dataShopSkin ? *dataShopSkin : none;
}

void ShopCharacter::Show(bool _isShown, bool) {
    UICanvas::Show(_isShown, false);
    // Tests the state left by the base class, not the argument, so the base call has to come
    // first.
    if (isShow) Init();
}

void ShopCharacter::OnBackPressed() {
    Show(false, true);
    flagcheck = 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void ShopCharacter::Init() {
    // The opening goes on without a catalogue: Catalogue() then supplies empty lists to the pages.
    if (!dataShopSkin) engine::Log::Error(gameObject()->name() + ": no shop catalogue; every tab is empty");
    InitPet();
    const DataShopSkin& catalogue = Catalogue();
    ReloadPage(TypeTabShopCharacter::HAT, catalogue.listDataShopHats, true);
    ReloadPage(TypeTabShopCharacter::SKIN, catalogue.listDataShopSkins, true);
    ReloadPage(TypeTabShopCharacter::PET, catalogue.listDataShopPets, true);
    for (const auto& tab : listTabsTop)
        if (tab) tab->Init(*this);
    // Comes after the pages are filled and the tabs have their shop, because it resets the chosen
    // page and marks its button.
    ActiveContentTab(static_cast<int>(TypeTabShopCharacter::HAT));
    if (skinCharacterController) {
        skinCharacterController->InitHat();
        skinCharacterController->InitSkin();
        if (engine::Animator* animator = skinCharacterController->animatorShop.get())
            animator->SetInteger("RandomValue", engine::Random::Range(0, kPreviewPoses));
    }
}

// Hides every page before checking the number, so a bad tab leaves no page open. With four pages,
// tab 4 or -1 is logged and nothing is shown.
void ShopCharacter::ActiveContentTab(int tab) {
    for (size_t i = 0; i < listContents.size(); ++i) {
        if (listContents[i]) listContents[i]->gameObject()->SetActive(false);
        if (i < listTabsTop.size() && listTabsTop[i]) listTabsTop[i]->DisableTab();
    }
    if (tab < 0 || static_cast<size_t>(tab) >= listContents.size() ||
        !listContents[static_cast<size_t>(tab)]) {
        engine::Log::Error(gameObject()->name() + ": no page for tab " + std::to_string(tab));
        return;
    }
    TabEquipmentCharacter& page = *listContents[static_cast<size_t>(tab)];
    page.gameObject()->SetActive(true);
    page.Reset();
    if (static_cast<size_t>(tab) < listTabsTop.size() && listTabsTop[static_cast<size_t>(tab)])
        listTabsTop[static_cast<size_t>(tab)]->ActiveTab();
}

void ShopCharacter::ReloadLayoutShopHat() {
    ReloadPage(TypeTabShopCharacter::HAT, Catalogue().listDataShopHats, false);
}

void ShopCharacter::ReloadLayoutShopSkin() {
    ReloadPage(TypeTabShopCharacter::SKIN, Catalogue().listDataShopSkins, false);
}

void ShopCharacter::ReloadLayoutShopPet() {
    ReloadPage(TypeTabShopCharacter::PET, Catalogue().listDataShopPets, false);
}

void ShopCharacter::ReloadLayoutShopSkill() {
    ReloadPage(TypeTabShopCharacter::SKILL, Catalogue().listDataShopSkills, false);
}

// A missing page is logged and skipped, so the remaining pages of an opening are still filled.
void ShopCharacter::ReloadPage(TypeTabShopCharacter tab, const std::vector<DataShop>& items,
                               bool resetPosition) {
    const auto n = static_cast<size_t>(tab);
    if (n < listContents.size() && listContents[n])
        listContents[n]->Init(items, resetPosition);
    else
        engine::Log::Error(gameObject()->name() + ": no page for the " +
                           std::string(engine::EnumName(tab).value_or("?")) + " tab");
}

void ShopCharacter::InitPet() {
    // Hiding comes before the early returns, so a player without an equipped pet sees none. Taking
    // a pet off relies on this: the cell stores -1 and then calls InitPet.
    HideAllPets();
    PlayerDataManager* store = PlayerData::Store();
    if (!store) {
        engine::Log::Error(gameObject()->name() + ": no player data store; no pet is shown");
        return;
    }
    const int id = store->GetIdEquipSkin(TypeEquipment::PET);
    if (id == -1) return;
    PetController* pet = PreviewPet(id);
    if (!pet) return;
    pet->gameObject()->SetActive(true);
    currentPet = pet;
    MakePetDoActionRepeating();
}

// Changes the preview only; the equipped id in the store is left to the cell. If the pet cannot be
// made, the preview stays without one.
void ShopCharacter::ChangePet(int id) {
    HideAllPets();
    PetController* pet = PreviewPet(id);
    if (pet) {
        pet->gameObject()->SetActive(true);
        currentPet = pet;
    }
    MakePetDoActionRepeating();
}

// Goes from the id to a name and from there to the template under "Pets/". Failures are not
// cached, so the next call for the same id tries again.
PetController* ShopCharacter::PreviewPet(int id) {
    // An entry whose reference no longer holds a pet falls through, and the new copy replaces it
    // below.
    if (auto cached = dictObjPets.find(id); cached != dictObjPets.end() && cached->second)
        return cached->second.get();
    const std::string_view name = PetName(id);
    if (name.empty()) {
        engine::Log::Error(gameObject()->name() + ": no pet has the id " + std::to_string(id));
        return nullptr;
    }
    const std::string path = "Pets/" + std::string(name);
    engine::GameObject* original = engine::Resources::LoadTemplate(path);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, transPets.get());
    auto* pet = copy->GetComponent<PetController>();
    if (!pet) {
        engine::Log::Error(path + " has no PetController");
        // The copy already stands under transPets but is not in dictObjPets, so HideAllPets could
        // never hide it if it were kept.
        engine::Destroy(copy);
        return nullptr;
    }
    pet->SetId(id);
    dictObjPets[id] = pet;
    return pet;
}

void ShopCharacter::HideAllPets() {
    for (auto& [id, pet] : dictObjPets)
        if (pet) pet->gameObject()->SetActive(false);
}

// Both timers are cancelled because either the first wait or the repeating part may be running,
// and a leftover one would add actions of its own. A pet shown at second 0 acts at 10, 15 and 20;
// a change at second 12 moves the next actions to 22 and 27.
void ShopCharacter::MakePetDoActionRepeating() {
    petFirstAction_.Cancel();
    petActions_.Cancel();
    petFirstAction_ = engine::Timers::Once(kPetActionDelaySeconds, [this] {
        MakePetDoAction();
        petActions_ = engine::Timers::Interval(kPetActionPeriodSeconds, [this] { MakePetDoAction(); });
        // The callbacks capture this, so both timers are bound to the shop's object.
        petActions_.BindTo(*gameObject());
    });
    petFirstAction_.BindTo(*gameObject());
}

void ShopCharacter::MakePetDoAction() {
    // Looks up currentPet when the timer fires, so the timers hold no pointer to a particular pet.
    if (currentPet && currentPet->animator) currentPet->animator->SetTrigger("Action");
}

// Hides all dots first because the tab shown before may have had more pages. The current page
// counts from 0: with 5 dots, count 7 and current 2, the shortage is logged, dots 0 to 4 appear
// and dot 2 is marked.
void ShopCharacter::SetupTabBottom(int current, int count) {
    for (const auto& dot : listObjTabBottom)
        if (dot) dot->gameObject()->SetActive(false);
    if (count > static_cast<int>(listObjTabBottom.size()))
        engine::Log::Error(gameObject()->name() + ": " + std::to_string(listObjTabBottom.size()) +
                           " page dots for " + std::to_string(count) + " pages");
    for (int i = 0; i < count && i < static_cast<int>(listObjTabBottom.size()); ++i) {
        if (!listObjTabBottom[static_cast<size_t>(i)]) continue;
        listObjTabBottom[static_cast<size_t>(i)]->gameObject()->SetActive(true);
        listObjTabBottom[static_cast<size_t>(i)]->Setup(i == current);
    }
}

void ShopCharacter::ActiveNotiNotEnoughtGold(engine::Transform* point) {
    // Moved before it is switched on, so a hidden notice does not first appear at the cell that
    // used it last. With a null point it is shown where it already hangs.
    SetParentNotiNotEnoughtGold(point);
    if (objNotEnoughtGold) objNotEnoughtGold->SetActive(true);
}

void ShopCharacter::SetParentNotiNotEnoughtGold(engine::Transform* point) {
    if (!objNotEnoughtGold || !point) return;
    objNotEnoughtGold->transform()->SetParent(point, false);
    // Puts the notice on the origin of its new parent, whatever offset it had under the former
    // one.
    objNotEnoughtGold->transform()->SetLocalPosition({0, 0, 0});
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
    if (objNotEnoughtGold) objNotEnoughtGold->SetActive(false);
}

void ShopCharacter::BindFields(engine::Fields<ShopCharacter>& f) {
    f.Inherit<UICanvas>()
        .Field("listContents", &ShopCharacter::listContents)
        .Field("listTabsTop", &ShopCharacter::listTabsTop)
        .Field("dataShopSkin", &ShopCharacter::dataShopSkin)
        .Field("skinCharacterController", &ShopCharacter::skinCharacterController)
        .Field("transPets", &ShopCharacter::transPets)
        .Field("listObjTabBottom", &ShopCharacter::listObjTabBottom)
        .Field("objNotEnoughtGold", &ShopCharacter::objNotEnoughtGold)
        .Method("DisableNotiNotEnoughtGold", &ShopCharacter::DisableNotiNotEnoughtGold)
        // Opening leaves the skill page undrawn: its tab button redraws it.
        .Method("ReloadLayoutShopSkill", &ShopCharacter::ReloadLayoutShopSkill);
}
