// The pet's set-up and its removal.
#include "game/runner/PetController.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameFlags.h"
#include "game/runner/Playermove.h"

void PetController::BindFields(engine::Fields<PetController>& f) {
    f.Field("animator", &PetController::animator).Field("id", &PetController::id_);
}

void PetController::Init(Playermove& player) {
    transPlayer = player.transform();
    transform()->SetPosition(player.transform()->position());
    owner = &player;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Action");
}

void PetController::Update() {
    if (!owner) return;
    if (Playermove::gameflag == 0 || Playermove::xoapet == 1 || GameFlags::end == 1) {
        Playermove::xoapet = 0;
        GameFlags::end = 0;
        engine::Destroy(gameObject());
    }
}
