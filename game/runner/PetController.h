// The runner's pet: made from its template by the runner, it trots to a spot in the half circle behind
// the runner, picks a new spot about once a second, and removes itself when the runner dies, the level
// ends or the runner asks it to.
#pragma once

#include "engine/core/Random.h"
#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Playermove;

class PetController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // also what the shop's preview makes act
    float speedPet = 5;                      // follow rate: interpolation factor per second
    engine::Ref<Playermove> owner;           // the runner it follows
    float radiusBehindOwner = 1;             // twice the pet's distance from the runner
    engine::Ref<engine::Transform> transPlayer;
    engine::Vector3 offsetLastPosition;  // the current spot, relative to the runner
    float offsetTimeDelay = 2;           // time budget of a spot; it is spent twice a frame
    float offsetTimeCounter = 0;         // budget left before the next spot
    engine::Vector3 target;              // this frame's first target position

    static void BindFields(engine::Fields<PetController>& f);

    // The pet id (TypePet) it was made for; -1 until the runner sets it. ("id" in scene data: every
    // object already has an id() of its own.)
    int Id() const { return id_; }
    void SetId(int value) { id_ = value; }

    // Joins the runner: placed at its spot, and greets it with the "Action" trigger.
    void Init(Playermove& player);
    // While its runner exists: glides to its spot, trots ("Run") while it has a way to go, and removes
    // itself when the runner died, the level ended or removal was asked.
    void Update() override;

private:
    // The spot: the current one while its budget lasts, else a new one.
    engine::Vector3 GetOffsetPositionTowardOwner();
    // A spot picked while the runner faced the other way (it turns round to run) lies in front of it.
    bool SpotInFrontOfRunner() const;

    int id_ = -1;
    // The spots' own draws: a pet's wandering leaves the game's sequence to the level's hazards.
    engine::RandomStream wander_;
};
