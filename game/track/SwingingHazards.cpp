/*
 * Moves and spins the hammer, the pendulum and the spinning object, and plays their sounds.
 * Scripts that need a component look it up once in Start through the TrackParts helpers, and
 * Update then works on the kept reference, doing nothing when the part was not found. The spin
 * vectors are static, so the latest Start sets them for all objects of the class, while the
 * volumes follow the distance to an ancestor object.
 */
#include "game/track/SwingingHazards.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/LevelSound.h"
#include "game/track/TrackParts.h"
#include "game/track/volumesouce.h"

namespace {

// The ancestor `levels` up from the script's object, or an empty reference (logged) when it has none.
engine::Ref<engine::GameObject> Ancestor(const engine::Component& script, const char* scriptName,
                                         int levels) {
    engine::Transform* t = script.transform();
    // Ends early at the top of the tree: with levels 2 and only one parent the second step gives
    // null, which is the error case below.
    for (int i = 0; i < levels && t; ++i)
        t = t->parent();
    if (!t) {
        engine::Log::Error(std::string(scriptName) + " on '" + script.name() +
                           "' needs a parent object to fade its sound by; it stays silent");
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

// ---- hammer ------------------------------------------------------------------------------------------

void hammermain::Update() {
    SetWorldX(*transform(), transform()->position().x < 0 ? -3.0f : 3.0f);
}

void hammersc::Start() {
    body_ = OwnBody(*this, "hammersc");
    quay = engine::Random::Range(1, 3) == 1 ? engine::Vector3{0, 5, 0} : engine::Vector3{0, -5, 0};
    SetAngularVelocity(body_, quay);
}

void hammersc::Update() {
    // Written again each frame from the shared vector, so a hammer that started earlier turns the
    // way a later one drew.
    SetAngularVelocity(body_, quay);
}

void soundhammer::Start() {
    audiotrack_ = OwnEmitter(*this, "soundhammer");
    getz_ = Ancestor(*this, "soundhammer", 2);
}

void soundhammer::Update() {
    if (!audiotrack_) return;
    const float a = transform()->eulerAngles().z;
    // The flag lets one pass start the sound once: at 180 it starts, at 200 nothing changes, at
    // 260 it stops and the flag is cleared for the next pass.
    if (a <= 185 && daplay_ == 0) {
        daplay_ = 1;
        audiotrack_->Play();
    } else if (a >= 255) {
        daplay_ = 0;
        audiotrack_->Stop();
    }
    if (getz_) DistanceFade(*audiotrack_, *getz_->transform(), false);
}

// ---- pendulum ----------------------------------------------------------------------------------------

void conlac::Start() {
    animator_ = OwnAnimator(*this, "conlac");
    audiotrack_ = OwnEmitter(*this, "conlac");
    getz_ = Ancestor(*this, "conlac", 1);
    // Silent until the first Update sets a volume; without a parent to fade by, this script never
    // raises it.
    if (audiotrack_) audiotrack_->volume = 0;
    const char* swing = engine::Random::Range(0, 2) == 1 ? "swing animnew" : "Swing anim";
    if (animator_) animator_->Play(swing);
}

void conlac::Update() {
    if (!audiotrack_) return;
    if (volumesouce::volumesound == -1)
        audiotrack_->volume = 0;
    else if (getz_)
        DistanceFade(*audiotrack_, *getz_->transform(), true);
}

void resetconlac::Start() {
    SetWorldX(*transform(), 0);
    transform()->SetEulerAngles(engine::Random::Range(0, 2) == 1 ? engine::Vector3{0, 0, 0}
                                                                 : engine::Vector3{0, 180, 0});
}

// ---- spinning object ---------------------------------------------------------------------------------

void xoayquanhno::Start() {
    body_ = OwnBody(*this, "xoayquanhno");
    quay = {20, 0, 0};
    SetAngularVelocity(body_, quay);
}

void xoayquanhno::Update() {
    SetAngularVelocity(body_, quay);
}
