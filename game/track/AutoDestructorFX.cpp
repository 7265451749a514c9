/*
 * Subscribes to the emitter's stopped event in Awake and despawns the object when it fires.
 */
#include "game/track/AutoDestructorFX.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "game/track/SimplePool.h"

void AutoDestructorFX::Awake() {
    effect_ = GetComponent<engine::ParticleEmitter>();
    if (!effect_) {
        engine::Log::Error("AutoDestructorFX on '" + name() +
                           "' has no ParticleEmitter on its object; it is never retired");
        return;
    }
    listening_ = effect_->stopped().Add([this] { SimplePool::Despawn(gameObject()); });
}

void AutoDestructorFX::OnDestroy() {
    // The handler captures this component, so it must not outlive it. The emitter may be absent or
    // already gone, hence the check.
    if (engine::ParticleEmitter* effect = effect_.get()) effect->stopped().Remove(listening_);
}
