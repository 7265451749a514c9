#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    Animator::RegisterType();
}

}  // namespace engine
