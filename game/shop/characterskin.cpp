/*
 * Relays each refresh, per frame or by bound name, to the referenced controller, if there is one.
 */
#include "game/shop/characterskin.h"

#include "engine/data/FieldTable.h"

void characterskin::InitSkin() {
    if (skinCharacter) skinCharacter->Init();
}

void characterskin::BindFields(engine::Fields<characterskin>& f) {
    f.Field("skinCharacter", &characterskin::skinCharacter).Method("InitSkin", &characterskin::InitSkin);
}
