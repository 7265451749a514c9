/*
 * Hands the work to one registration function per engine module, while Animator registers through
 * its own static method; a component module added to the engine needs its call here.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterVideoComponents();
    RegisterParticleComponents();
    Animator::RegisterType();
}

}  // namespace engine
