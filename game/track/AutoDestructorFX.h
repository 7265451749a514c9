// Retires an effect when it ends: once the particle emitter of its own object reports that it has
// stopped, the object goes back to its pool (an object from no pool is destroyed).
#pragma once

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}

class AutoDestructorFX : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ParticleEmitter> effect_;
    engine::EventHandle listening_;
};
