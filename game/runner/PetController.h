// The runner's pet: made from its template by the runner, it stays with the runner and removes itself
// when the runner dies, the level ends or the runner asks it to. Following the runner around is not here
// yet: for now a pet stands where the runner was when it was set up.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Playermove;

class PetController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<Playermove> owner;  // the runner it belongs to
    engine::Ref<engine::Transform> transPlayer;

    static void BindFields(engine::Fields<PetController>& f);

    // The pet id (TypePet) it was made for; -1 until the runner sets it. ("id" in scene data: every
    // object already has an id() of its own.)
    int Id() const { return id_; }
    void SetId(int value) { id_ = value; }

    // Joins the runner: placed at it, and greets it with the "Action" trigger.
    void Init(Playermove& player);
    // While its runner exists: removes itself when the runner died, the level ended or removal was asked.
    void Update() override;

private:
    int id_ = -1;
};
