/*
 * Turns game state, polled every frame, into volumes and starts of sounds. Hazards hand their
 * emitter to `DistanceFade`, which takes the volume from the table through `FadeAt`. The runner's
 * sounds watch flags held by `Playermove`, and the one-shot ones latch `daplay_` so that a flag
 * that stays up is heard once. The switch that `turnon` flips gates both the fade and the runner's
 * sounds.
 */
#include "game/track/LevelSound.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameFlags.h"
#include "game/runner/Playermove.h"
#include "game/track/TrackParts.h"
#include "game/track/finish.h"
#include "game/track/volumesouce.h"

namespace {

// The fade table: ranges of the runner's z relative to the reference, the first that holds it wins.
struct FadeRow {
    float from;  // inclusive, relative to the reference's z
    float to;    // exclusive
    float volume;
    bool far;
};
// The rows meet without gap or overlap from -60 up to 60, so moving one bound means moving its
// neighbour's too.
constexpr std::array<FadeRow, 11> kFadeRows{{
    {-60, -50, 0.1f, true},
    {50, 60, 0.1f, true},
    {-50, -40, 0.3f, false},
    {40, 50, 0.3f, false},
    {-40, -30, 0.4f, false},
    {30, 40, 0.4f, false},
    {-30, -20, 0.5f, false},
    {20, 30, 0.5f, false},
    {-20, -10, 0.775f, false},
    {10, 20, 0.775f, false},
    {-10, 10, 1.0f, false},
}};

}  // namespace

std::optional<FadeStep> FadeAt(float runnerZ, float referenceZ) {
    // With the reference at 100 and the runner at 75, the row from -30 to -20 covers 70 to 80 and
    // gives 0.5.
    for (const FadeRow& row : kFadeRows)
        if (referenceZ + row.from <= runnerZ && runnerZ < referenceZ + row.to)
            return FadeStep{row.volume, row.far};
    return std::nullopt;
}

void DistanceFade(engine::AudioSource& emitter, const engine::Transform& reference, bool restart) {
    const engine::Vector3 r = reference.position();
    const float z = Playermove::getz;
    const float y = Playermove::gety;
    if (Playermove::runffect == 1 && volumesouce::volumesound == 1 && GameFlags::cobao != 1) {
        // A runner more than 5 units above or below the hazard (another floor) leaves its sound alone.
        if (r.y - 5 <= y && y <= r.y + 5) {
            // No step leaves the volume as it was; the distance check at the end silences a runner
            // that far away.
            if (const auto step = FadeAt(z, r.z)) {
                if (restart && step->far) emitter.Play();
                emitter.volume = step->volume;
            }
        }
    } else {
        emitter.volume = 0;
    }
    // Comes after both branches and ignores height, so no earlier volume lingers 60 units away,
    // even on another floor. At exactly -60 the table gives 0.1 and this line makes it 0.
    if (z >= r.z + 60 || z <= r.z - 60) emitter.volume = 0;
}

// ---- turnonoffsound ----------------------------------------------------------------------------------

void turnonoffsound::turnon() {
    // Swaps 1 and -1; a 0 would stay 0, so the switch must start at one of the two.
    volumesouce::volumesound = -volumesouce::volumesound;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void turnonoffsound::BindFields(engine::Fields<turnonoffsound>& f) {
    f.Method("turnon", &turnonoffsound::turnon);
}

// ---- jumpsound ---------------------------------------------------------------------------------------

void jumpsound::Start() {
    audio1_ = OwnEmitter(*this, "jumpsound");
}

void jumpsound::Update() {
    // Points at the runner's own flag, so clearing it below uses up the request. The latch opens
    // again in a later frame that finds the flag down.
    int* watched = flag == 1 ? &Playermove::dangnhay : flag == 2 ? &Playermove::dangsang : nullptr;
    if (!watched) return;
    if (*watched == 1 && daplay_ == 0 && volumesouce::volumesound == 1) {
        if (audio1_) audio1_->Play();
        daplay_ = 1;
        *watched = 0;
    } else if (daplay_ == 1 && *watched != 1) {
        daplay_ = 0;
    }
}

void jumpsound::BindFields(engine::Fields<jumpsound>& f) {
    f.Field("flag", &jumpsound::flag);
}

// ---- playsound ---------------------------------------------------------------------------------------

void playsound::Start() {
    audio1_ = OwnEmitter(*this, "playsound");
}

void playsound::Update() {
    // The latch holds until `gameflag` is 1 again. With the switch off it stays open, so turning
    // the sound on while `gameflag` is still 0 plays the sound then.
    if (Playermove::gameflag == 0 && daplay_ == 0 && volumesouce::volumesound == 1) {
        if (audio1_) audio1_->Play();
        daplay_ = 1;
    } else if (Playermove::gameflag == 1) {
        daplay_ = 0;
    }
}

// ---- playeraudio -------------------------------------------------------------------------------------

void playeraudio::Start() {
    audio2_ = OwnEmitter(*this, "playeraudio");
}

void playeraudio::Update() {
    if (!audio2_) return;
    // Heard as the runner's own running sound is: while it runs, and not past the finish, in a pause or
    // with the sound switch off.
    if (Playermove::runffect == 1 && finish::finishflag == 0 && GameFlags::cobao != 1 &&
        volumesouce::volumesound == 1) {
        // Asked first because starting a sound that already plays would throw it back to its
        // beginning in every frame.
        if (!audio2_->isPlaying()) audio2_->Play();
    } else {
        audio2_->Stop();
    }
}
