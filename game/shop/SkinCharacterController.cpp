/*
 * Turns the stored equipment ids into what a character model shows. Init reads the equipped hat
 * and skin ids and passes them to ChangeHat and ChangeSkin, which can also be called directly with
 * an id. A hat is a real object, instantiated under hatParentPosition, so InitHat skips the work
 * while the right one is in place. A skin is only a set of property overrides and is simply
 * written again. Both paths cope with an absent player store, hat storage or skin looks, so a
 * character can stand in a scene without a game.
 */
#include "game/shop/SkinCharacterController.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/World.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/shop/DataTextureSkin.h"
#include "game/track/PrefabStorage.h"

const int SkinCharacterController::MAIN_COLOR_ID = engine::MaterialPropertyBlock::PropertyToID("_Color");
const int SkinCharacterController::EMISSION_MAP_ID =
    engine::MaterialPropertyBlock::PropertyToID("_EmissionMap");
const int SkinCharacterController::EMISSION_COLOR =
    engine::MaterialPropertyBlock::PropertyToID("_EmissionColor");
const int SkinCharacterController::MAIN_TEXTURE_ID = engine::MaterialPropertyBlock::PropertyToID("_MainTex");

namespace {

// The glow that keeps a skin's texture bright whatever the level's light: grey of value 0.7.
constexpr engine::Color kBodyEmission{0.7f, 0.7f, 0.7f, 1};

// The id stored for this equipment type; -1 stands for nothing equipped, and is also the answer
// when there is no store.
int EquippedId(TypeEquipment type) {
    // A character shown without a game (a template checked on its own) wears the defaults.
    PlayerDataManager* store = PlayerData::Store();
    return store ? store->GetIdEquipSkin(type) : -1;
}

}  // namespace

// The method has the same name as the struct and hides it inside the class, so the type has to be
// written ::DataTextureSkin throughout.
const ::DataTextureSkin* SkinCharacterController::DataTextureSkin() {
    return SkinLooks::Current();
}

// Follows the member skin, not the stored equipment, so it changes only when ChangeSkin(int) runs;
// white when there are no looks.
engine::Color SkinCharacterController::SkinColor() const {
    const ::DataTextureSkin* looks = DataTextureSkin();
    return looks ? looks->ColorOf(skin) : engine::Color::white();
}

void SkinCharacterController::Init() {
    InitHat();
    InitSkin();
}

void SkinCharacterController::InitHat() {
    // A character with no hat equipped passes the check below too: ChangeHat(-1) leaves -1 in
    // idHat, which equals the next -1 read here. A hat already marked for destruction, or moved to
    // another parent, is replaced even if its id still matches.
    const int id = EquippedId(TypeEquipment::HAT);
    // Refreshed every frame: the hat already worn stays on instead of being made again.
    if (hatObject_ && !hatObject_->destroyRequested() && idHat == id &&
        hatObject_->transform()->parent() == hatParentPosition.get())
        return;
    ChangeHat(id);
}

void SkinCharacterController::InitSkin() {
    int id = EquippedId(TypeEquipment::SKIN);
    if (id == -1) {
        id = 0;
        // Without a store, skin 0 is still applied below; it is just not recorded as equipped.
        if (PlayerDataManager* store = PlayerData::Store()) store->SetIdEquipSkin(TypeEquipment::SKIN, 0);
    }
    ChangeSkin(id);
}

void SkinCharacterController::ChangeSkin(TypeEquipment type, int id) {
    switch (type) {
        case TypeEquipment::SKIN:
            ChangeSkin(id);
            break;
        case TypeEquipment::HAT:
            ChangeHat(id);
            break;
        case TypeEquipment::PET:
        case TypeEquipment::SKILL:
            break;
    }
}

void SkinCharacterController::ChangeHat(int id) {
    if (hatObject_) engine::Destroy(hatObject_.get());
    // Both references are cleared before the early returns, so a missing parent, storage or
    // template leaves the character bareheaded with no link to the old model.
    hatObject_ = nullptr;
    meshHat = nullptr;
    if (!hatParentPosition) return;
    // Recorded before the template lookup. If no model is found, hatObject_ stays null, so InitHat
    // tries again on its next call despite the matching id.
    idHat = id;
    const PrefabStorage* storage = PrefabStorage::Instance();
    const engine::GameObject* model = storage ? storage->HatTemplate(id) : nullptr;
    if (!model) return;
    engine::GameObject* hat = engine::Instantiate(*model, hatParentPosition.get());
    hatObject_ = hat;
    meshHat = hat->GetComponent<engine::MeshRenderer>();
    // A hat of several parts has no renderer on its root; its first part stands for it.
    if (!meshHat) meshHat = hat->GetComponentInChildren<engine::MeshRenderer>();
}

void SkinCharacterController::ChangeSkin(int id) {
    // Set before the looks are checked, so GetSkin reports the requested skin even when nothing
    // can be drawn.
    skin = static_cast<Skin>(id);
    const ::DataTextureSkin* looks = DataTextureSkin();
    // Without a game there are no looks; the body keeps its material. Refreshed every frame, so quiet.
    if (!looks) return;
    for (engine::MeshRenderer* body : {renderer.get(), renderer3.get(), renderer1.get(), renderer2.get()}) {
        if (!body) continue;
        // Loads this renderer's present overrides first: one block serves all four bodies, and
        // writing it back without this step could drop other overrides or carry over those of the
        // previous body.
        body->GetPropertyBlock(blockMaterialBodyRenderer);
        blockMaterialBodyRenderer.SetTexture(MAIN_TEXTURE_ID, looks->TextureOf(skin));
        // A white tint leaves the texture's own colours as they are.
        blockMaterialBodyRenderer.SetColor(MAIN_COLOR_ID, engine::Color::white());
        blockMaterialBodyRenderer.SetColor(EMISSION_COLOR, kBodyEmission);
        body->SetPropertyBlock(blockMaterialBodyRenderer);
    }
    // The view mesh gets the skin's colour as emission only; its texture and main colour are not
    // touched.
    if (meshFov) {
        meshFov->GetPropertyBlock(blockMaterialFovRenderer);
        blockMaterialFovRenderer.SetColor(EMISSION_COLOR, looks->ColorOf(skin));
        meshFov->SetPropertyBlock(blockMaterialFovRenderer);
    }
}

// Only scene references are bound; meshHat, idHat and skin are left out because ChangeHat and
// ChangeSkin set them at run time.
void SkinCharacterController::BindFields(engine::Fields<SkinCharacterController>& f) {
    f.Field("character", &SkinCharacterController::character)
        .Field("animatorShop", &SkinCharacterController::animatorShop)
        .Field("renderer", &SkinCharacterController::renderer)
        .Field("renderer1", &SkinCharacterController::renderer1)
        .Field("renderer2", &SkinCharacterController::renderer2)
        .Field("renderer3", &SkinCharacterController::renderer3)
        .Field("hatParentPosition", &SkinCharacterController::hatParentPosition)
        .Field("roleWeaponParent", &SkinCharacterController::roleWeaponParent)
        .Field("subWeaponParent", &SkinCharacterController::subWeaponParent)
        .Field("meshFov", &SkinCharacterController::meshFov);
}
