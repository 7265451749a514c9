// The star pick-up. Its run flag tells the runner's next move step that a star was taken.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Coroutine.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class Starplayer : public engine::Component {
public:
    // 1: a star has just been picked up.
    static inline int starcheck = 0;

    // Takes its own emitter and starts spinning.
    void Start() override;
    // Keeps spinning.
    void Update() override;
    // The runner takes the star: its sound (when the switch is on), out of the way, the flag raised,
    // gone a second later.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Coroutine DestroyLater();

    engine::Ref<engine::AudioSource> audiocoin_;
    engine::Ref<engine::Rigidbody> body_;
};
