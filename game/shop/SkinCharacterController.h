// Dresses one character model: the equipped skin's texture on its body renderers, the skin's colour on
// its field-of-view mesh and the equipped hat model on its head. The runner and the shop's preview each
// carry one. The looks are applied through per-renderer override blocks, so every skin shares the
// body's materials and changing a skin makes no material.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TypeEquipment.h"
#include "game/data/ShopTypes.h"

struct DataTextureSkin;

class SkinCharacterController : public engine::Component {
public:
    // Material property ids, asked for once for the class.
    static const int MAIN_COLOR_ID;
    static const int EMISSION_MAP_ID;
    static const int EMISSION_COLOR;
    static const int MAIN_TEXTURE_ID;

    // ---- scene data ----
    // The character being dressed; absent on the shop's preview.
    engine::Ref<engine::GameObject> character;
    // The shop preview's animation; read by the shop screen.
    engine::Ref<engine::Animator> animatorShop;
    // Up to four body renderers; each may be absent.
    engine::Ref<engine::MeshRenderer> renderer, renderer1, renderer2, renderer3;
    // Where the hat model goes; without it no hat is shown.
    engine::Ref<engine::Transform> hatParentPosition;
    std::vector<engine::Ref<engine::Transform>> roleWeaponParent, subWeaponParent;
    // The character's field-of-view mesh, tinted with the skin's colour; may be absent.
    engine::Ref<engine::MeshRenderer> meshFov;

    // ---- state ----
    // The renderer of the hat model placed now.
    engine::Ref<engine::MeshRenderer> meshHat;
    int idHat = 0;
    Skin skin = Skin::SKIN_0;

    // The game's skin looks (nullptr when none).
    static const ::DataTextureSkin* DataTextureSkin();
    // The signature colour of the skin applied last.
    engine::Color SkinColor() const;
    engine::MeshRenderer* Renderer() const { return renderer.get(); }
    engine::MeshRenderer* Renderer1() const { return renderer1.get(); }
    engine::MeshRenderer* Renderer2() const { return renderer2.get(); }
    engine::MeshRenderer* Renderer3() const { return renderer3.get(); }
    engine::MeshRenderer* MeshHat() const { return meshHat.get(); }
    Skin GetSkin() const { return skin; }

    // Re-applies the equipped hat, then the equipped skin.
    void Init();
    // The equipped hat (-1, none: the default hat).
    void InitHat();
    // The equipped skin; with none stored, skin 0 is stored as equipped and applied.
    void InitSkin();
    // SKIN applies a skin, HAT places a hat; PET and SKILL are not this component's.
    void ChangeSkin(TypeEquipment type, int id);
    // Replaces the hat model with hat id's (a negative id: the default hat).
    void ChangeHat(int id);
    // Puts skin id's texture and colour on the body renderers and the field-of-view mesh.
    void ChangeSkin(int id);

    static void BindFields(engine::Fields<SkinCharacterController>& f);

private:
    // Both reused for every skin, so applying one allocates nothing once the names are stored.
    engine::MaterialPropertyBlock blockMaterialFovRenderer;
    engine::MaterialPropertyBlock blockMaterialBodyRenderer;
    // The root of the hat model placed now (meshHat may be one of its parts).
    engine::Ref<engine::GameObject> hatObject_;
};
