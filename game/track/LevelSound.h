// The level's effect sounds: the button that flips the sound switch, the distance fade of the hazards'
// looping sounds, and the runner's jump, lane-change, death and running sounds, each played from the
// emitter of the object that carries the script.
#pragma once

#include <optional>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

// The volume the distance fade gives a hazard sound with the runner at `runnerZ` and the reference object
// at `referenceZ` (nothing when no row of the table holds the runner); `far` for the two outermost rows,
// where the restarting kind holds its sound at the beginning.
struct FadeStep {
    float volume = 0;
    bool far = false;
};
std::optional<FadeStep> FadeAt(float runnerZ, float referenceZ);

// Sets a hazard sound's volume from the runner's distance to `reference`, once per frame. With
// `restart`, the sound is also started again from its beginning while the runner is in the far rows.
void DistanceFade(engine::AudioSource& emitter, const engine::Transform& reference, bool restart);

// The sound on/off button.
class turnonoffsound : public engine::Component {
public:
    // Flips the effect-sound switch and plays the button sound.
    void turnon();

    static void BindFields(engine::Fields<turnonoffsound>& f);
};

// Plays its sound once for each jump or slide (`flag` 1) or each lane change (`flag` 2) of the runner.
class jumpsound : public engine::Component {
public:
    // Which runner request to answer: 1 jumps and slides, 2 lane changes; any other value: none.
    int flag = 1;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<jumpsound>& f);

private:
    engine::Ref<engine::AudioSource> audio1_;
    int daplay_ = 0;
};

// Plays its sound once after each death of the runner.
class playsound : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audio1_;
    int daplay_ = 0;
};

// Keeps its sound playing while the runner runs, up to the finish, outside a pause and with the sound on.
class playeraudio : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audio2_;
};
