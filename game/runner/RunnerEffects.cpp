#include "game/runner/RunnerEffects.h"

#include "engine/data/FieldTable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/runner/Playermove.h"
#include "game/track/finish.h"

void RunnerEffects::Awake() {
    listening_ = Playermove::onOutcome.Add([this](RunnerOutcome outcome, std::string_view /*reason*/,
                                                  std::string_view /*by*/) { OnOutcome(outcome); });
}

void RunnerEffects::Start() {
    controller_ = GetComponent<engine::CharacterController>();
}

void RunnerEffects::Update() {
    engine::ParticleEmitter* feet = dust.get();
    if (!feet) return;
    const bool grounded = !controller_ || controller_->isGrounded();
    const bool running = Playermove::runffect == 1 && Playermove::gameflag == 1 && finish::finishflag == 0;
    if (running && grounded) {
        if (!feet->isEmitting()) feet->Play();
    } else if (feet->isEmitting()) {
        feet->Stop();
    }
}

void RunnerEffects::OnDestroy() {
    Playermove::onOutcome.Remove(listening_);
}

void RunnerEffects::OnOutcome(RunnerOutcome outcome) {
    if (outcome == RunnerOutcome::Death)
        Show(puff);
    else if (outcome == RunnerOutcome::Finish)
        Show(confetti);
}

// A copy of its own each time, made in the level scene, so that the level takes it away with it (a pool
// would keep it for the next level); the copy retires itself when its particles end.
void RunnerEffects::Show(const engine::Ref<engine::GameObject>& effect) const {
    if (!effect) return;
    engine::GameObject* copy = engine::Instantiate(*effect);
    copy->transform()->SetPosition(transform()->position());
    copy->SetActive(true);
}

void RunnerEffects::BindFields(engine::Fields<RunnerEffects>& f) {
    f.Field("dust", &RunnerEffects::dust)
        .Field("puff", &RunnerEffects::puff)
        .Field("confetti", &RunnerEffects::confetti);
}
