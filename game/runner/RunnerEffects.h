// The effects that go with the runner: dust kicked up under its feet while it runs on the ground, a puff
// where it dies and confetti where it crosses the finish line (copies of effect templates that retire
// themselves when they end).
#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CharacterController;
class GameObject;
class ParticleEmitter;
}  // namespace engine

enum class RunnerOutcome;

class RunnerEffects : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> dust;  // a looping emitter near the feet
    engine::Ref<engine::GameObject> puff;       // effect template shown on a death
    engine::Ref<engine::GameObject> confetti;   // effect template shown at the finish

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void BindFields(engine::Fields<RunnerEffects>& f);

private:
    void OnOutcome(RunnerOutcome outcome);
    void Show(const engine::Ref<engine::GameObject>& effect) const;

    engine::Ref<engine::CharacterController> controller_;
    engine::EventHandle listening_;
};
