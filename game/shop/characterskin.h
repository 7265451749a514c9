// Keeps a character dressed in what is equipped: re-applies its looks every frame, so an item equipped
// anywhere (the shop, a reward) shows on the runner at once.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "game/shop/SkinCharacterController.h"

class characterskin : public engine::Component {
public:
    engine::Ref<SkinCharacterController> skinCharacter;

    void Update() override { InitSkin(); }
    // Bound to buttons and animation events too.
    void InitSkin();

    static void BindFields(engine::Fields<characterskin>& f);
};
