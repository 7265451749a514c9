#include "game/runner/PetController.h"

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameFlags.h"
#include "game/core/VectorUlti.h"
#include "game/runner/CharacterAnimatorHashedKey.h"
#include "game/runner/Playermove.h"

namespace {

// A spot this far or more along the runner's facing counts as in front of it; the spots picked in the
// half circle behind lie at most rounding errors past the side line.
constexpr float kInFront = 1e-3f;

}  // namespace

void PetController::BindFields(engine::Fields<PetController>& f) {
    f.Field("animator", &PetController::animator)
        .Field("speedPet", &PetController::speedPet)
        .Field("id", &PetController::id_)
        .Field("radiusBehindOwner", &PetController::radiusBehindOwner)
        .Field("offsetLastPosition", &PetController::offsetLastPosition)
        .Field("offsetTimeDelay", &PetController::offsetTimeDelay)
        .Field("offsetTimeCounter", &PetController::offsetTimeCounter);
}

void PetController::Init(Playermove& player) {
    transPlayer = player.transform();
    if (SpotInFrontOfRunner()) offsetTimeCounter = 0;
    transform()->SetPosition(player.transform()->position() + GetOffsetPositionTowardOwner());
    transform()->SetRotation(player.transform()->rotation());
    owner = &player;
    if (engine::Animator* a = animator.get())
        a->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

void PetController::Update() {
    using engine::Vector3;
    if (!owner || !transPlayer) return;
    const engine::Transform& runner = *transPlayer;
    engine::Transform& self = *transform();
    // The runner turns round from the camera to run: the pet goes round with it at once rather than
    // be run through.
    if (SpotInFrontOfRunner()) {
        offsetTimeCounter = 0;
        self.SetPosition(runner.position() + GetOffsetPositionTowardOwner());
    }
    // Two steps a frame, each spending the spot's budget: a budget of 2 lasts about a second.
    const float rate = speedPet * engine::Time::deltaTime();
    target = GetOffsetPositionTowardOwner() + runner.position();
    self.SetPosition(Vector3::Lerp(self.position(), target, rate));
    const Vector3 second = GetOffsetPositionTowardOwner() + runner.position();
    if (engine::Animator* a = animator.get())
        a->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run),
                   second != self.position());
    self.SetPosition(Vector3::Lerp(self.position(), second, rate));
    // It looks where its runner looks: at the camera in the lobby, down the track in the run.
    self.SetRotation(runner.rotation());

    if (Playermove::gameflag == 0 || Playermove::xoapet == 1 || GameFlags::end == 1) {
        Playermove::xoapet = 0;
        GameFlags::end = 0;
        engine::Destroy(gameObject());
    }
}

engine::Vector3 PetController::GetOffsetPositionTowardOwner() {
    using engine::Vector3;
    if (offsetTimeCounter > 0) {
        offsetTimeCounter -= engine::Time::deltaTime();
        return offsetLastPosition;
    }
    offsetTimeCounter = offsetTimeDelay;
    const Vector3 behind = -transPlayer->forward();
    const float angle = VectorUlti::GetAngleFromVector(behind) + static_cast<float>(wander_.Range(-90, 90));
    const Vector3 direction = VectorUlti::Set(VectorUlti::GetVectorFromAngle(angle), {}, 0.0f);
    offsetLastPosition = direction.normalized() * radiusBehindOwner / 2.0f;
    return offsetLastPosition;
}

bool PetController::SpotInFrontOfRunner() const {
    return transPlayer && engine::Vector3::Dot(offsetLastPosition, transPlayer->forward()) >= kInFront;
}
